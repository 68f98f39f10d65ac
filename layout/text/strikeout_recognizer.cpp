/*
 * Recognises a thin path through the middle of a word and records it as a style bit on the word.
 */
#include "layout/text/strikeout_recognizer.h"

#include "layout/model/path_element.h"
#include "layout/model/text_word.h"

bool CStrikeoutRecognizer::AcceptsPath(const CPathElement& path) const { return IsThinLinePath(path); }

bool CStrikeoutRecognizer::MatchesWord(const CPathElement& path, const CTextWord& word) const {
  const CPdfiumRect& p = path.rect;
  const CPdfiumRect& w = word.rect;
  if (!RectsIntersect(p, w)) return false;
  const double h = static_cast<double>(w.top) - w.bottom;
  const double q = 0.25 * h;
  const double half = 0.5 * (static_cast<double>(p.top) - p.bottom);
  // Both outer tests place the path's centre line. For a word from 100 to 112, q is 3, so the
  // centre must lie in 103 to 109 and the path may be at most 3 thick.
  return p.bottom + half >= w.bottom + q && q >= static_cast<double>(p.top) - p.bottom && w.top - q >= p.top - half &&
         WithinEnds(p, word);
}

bool CStrikeoutRecognizer::MayContain(const CPathElement& path, const CPageElement& item) const {
  return RectsIntersect(path.rect, item.rect);
}

bool CStrikeoutRecognizer::IsMarked(const CTextWord& word) const {
  return (word.styleBits & kTextStyleStrikeThrough) != 0;
}

void CStrikeoutRecognizer::Mark(CTextWord* word, const CPathElement&) const {
  word->styleBits |= kTextStyleStrikeThrough;
}
