#include "layout/text/underline_recognizer.h"

#include "layout/model/path_element.h"
#include "layout/model/text_word.h"

bool CUnderlineRecognizer::AcceptsPath(const CPathElement& path) const { return IsThinLinePath(path); }

bool CUnderlineRecognizer::MatchesWord(const CPathElement& path, const CTextWord& word) const {
  const CPdfiumRect& p = path.rect;
  const CPdfiumRect& w = word.rect;
  const float h = w.top - w.bottom;
  return 0.25f * h >= p.top - p.bottom && w.bottom + (0.25f * h) * 3.0f > p.bottom &&
         p.bottom >= w.bottom + h / -3.0f && WithinEnds(p, word);
}

bool CUnderlineRecognizer::MayContain(const CPathElement& path, const CPageElement& item) const {
  const CPdfiumRect& p = path.rect;
  const CPdfiumRect& r = item.rect;
  if (RectsIntersect(p, r)) return true;
  const float h = r.top - r.bottom;
  return 0.25f * h >= p.top - p.bottom && p.bottom > r.bottom + (3.0f * h) * 0.25f && r.top + h / 3.0f >= p.bottom &&
         r.right >= p.left && p.right >= r.left;
}

bool CUnderlineRecognizer::IsMarked(const CTextWord& word) const { return (word.styleBits & kTextStyleUnderline) != 0; }

void CUnderlineRecognizer::Mark(CTextWord* word, const CPathElement&) const { word->styleBits |= kTextStyleUnderline; }
