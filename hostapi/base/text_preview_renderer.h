#pragma once

// CTextPreviewRenderer: a picture of one analysed page that shows its
// hidden characters in red and its visible ones in blue, over white, one
// pixel per point, unrotated; where hidden text lies beyond the page box
// the picture grows to take it in and that margin is light grey. Made
// afresh for each preview; the analyzer's maps are only read.
//
// Modes: 0 hidden characters, 1 visible characters, 2 both; any other
// value draws neither (the margin only).

#include <cstdint>
#include <memory>

#include "hostapi/base/hidden_text_analyzer.h"

class CEngineDocument;
class CPdfiumBitmap;
class CPdfiumTextObject;
class IPdfBitmapObject;

class CTextPreviewRenderer {
 public:
  explicit CTextPreviewRenderer(CHiddenTextAnalyzer* analyzer) : analyzer_(analyzer) {}

  // The picture of `pageIndex` as a public bitmap object owning it; null
  // for a page without entries, without top-level text, or too large to
  // picture. 0x8007000E when the object cannot be allocated.
  IPdfBitmapObject* PreviewPage(uint32_t pageIndex, uint32_t mode);

  // The picture of `pageIndex` with `entry` (may be null: nothing hidden)
  // through `matrix` (applied before the placement); null without a page,
  // without top-level text objects, or beyond the bitmap limits.
  std::unique_ptr<CPdfiumBitmap> RenderPreview(int32_t pageIndex, const CPdfiumMatrix& matrix,
                                               const TextHiddenChars* entry, uint32_t mode);

  // A new text object drawing characters `first`..`last` of `text` where
  // they were drawn, unclipped; null for no object or an empty range.
  static std::unique_ptr<CPdfiumTextObject> MakeTextPiece(const CPdfiumTextObject* text, int32_t first,
                                                          int32_t last);

 private:
  CHiddenTextAnalyzer* analyzer_;
};
