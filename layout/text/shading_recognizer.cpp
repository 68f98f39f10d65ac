/*
 * Treats a filled rectangle lying behind words as their background, comparing its edges with each
 * word's box and then storing its fill colour in the word.
 */
#include "layout/text/shading_recognizer.h"

#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/text_word.h"
#include "platform/pdf/page/pdfium_path_object.h"

bool CShadingRecognizer::AcceptsPath(const CPathElement& path) const {
  const CPdfiumPathObject* object = path.GetPathObject();
  return path.GetKind() == LayoutItemKind::kPath && object && object->fillMode != PdfiumFillMode::kNone &&
         IsRectanglePath(path);
}

bool CShadingRecognizer::MatchesWord(const CPathElement& path, const CTextWord& word) const {
  const CPdfiumRect& p = path.rect;
  const CPdfiumRect& w = word.rect;
  const float h = w.top - w.bottom;
  const float q = 0.25f * h;
  // For a word from 100 to 112, h is 12 and q is 3: the path's top must lie in 108 to 116, its
  // bottom above 96 and at most 102.2, and its height must be at least 9.
  return p.top >= w.top - q - 1.0f && w.top + q + 1.0f >= p.top && w.bottom + h / 10.0f + 1.0f >= p.bottom &&
         p.bottom > w.bottom - q - 1.0f && p.top - p.bottom >= 3.0f * q && WithinEnds(p, word);
}

bool CShadingRecognizer::MayContain(const CPathElement& path, const CPageElement& item) const {
  return RectsIntersect(path.rect, item.rect);
}

bool CShadingRecognizer::IsMarked(const CTextWord& word) const { return word.backgroundColor.HasBuffer(); }

void CShadingRecognizer::Mark(CTextWord* word, const CPathElement& path) const {
  const CPdfiumPathObject* object = path.GetPathObject();
  // Without a colour state or a fill colour the word keeps the background it had.
  if (!object || !object->colorState.HasRef()) return;
  if (const CPdfiumColor* fill = object->colorState.GetFillColor()) word->backgroundColor = *fill;
}
