#pragma once

// Pictures of page regions: a rectangle of a page rendered into an image
// of the document, and an image page object that covers the rectangle with
// it. The region picture command and the OCR region commands use them.

#include <memory>

#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumImage;
class CPdfiumImageObject;
class CPdfiumPage;

// Renders `rect` (page space) of the parsed `page` at `scale` pixels per
// point into a 32-bit bitmap with alpha, stores it as a new image of the
// page's document and answers the cached image. Null without a page, for
// a region of no pixels, for one larger than the region limits of
// model_limits.h, or when rendering or storing fails.
std::shared_ptr<CPdfiumImage> RenderRegionImage(CPdfiumPage* page, const CPdfiumRect& rect, float scale);

// An image page object showing RenderRegionImage's picture of `rect`,
// placed with the matrix [w 0 0 h left bottom] so that it covers the
// rectangle exactly; null when there is no picture. The caller owns it.
std::unique_ptr<CPdfiumImageObject> RenderPageRegionPicture(CPdfiumPage* page, const CPdfiumRect& rect,
                                                            float scale);
