#pragma once

// The images of a page that separate text for the block analysis: large
// enough to matter, but not a page background.

#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/base/build_limits.h"

class CPdfiumPageObjects;

namespace textedit {

inline constexpr int32_t kRulingSeparator = 0;
inline constexpr int32_t kOpaqueImageSeparator = 1;
inline constexpr int32_t kMaskedImageSeparator = 2;

struct CImageSeparator {
  CPdfiumRect rect;
  // kOpaqueImageSeparator or kMaskedImageSeparator.
  int32_t kind = kOpaqueImageSeparator;
};

// Whether an image box of width w and height h on a page of W x H counts:
// both sides at least 15 and not over 0.7 of the page in both directions,
// and then the short side at least 30, or at least 15 with a long side of
// 45, or more than half the page wide or high.
bool IsSeparatingImageSize(float w, float h, float pageWidth, float pageHeight);

// Appends the separating images of `holder` and the forms in it (a form's
// objects through its matrix, then `m`), clipped to `pageRect`; nothing
// from a holder whose content is not parsed. Forms nest at most
// kMaxImageFormDepth deep.
void CollectImageRects(const CPdfiumPageObjects* holder, const CPdfiumMatrix& m, std::vector<CImageSeparator>* out,
                       const CPdfiumRect& pageRect, int depth = 0);

}  // namespace textedit
