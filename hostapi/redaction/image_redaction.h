#pragma once

// The built-in treatment of image objects: the clip is reduced by the
// rectangles, then the pixels under them are painted with the interior
// colour (black without one) and the object draws a new image XObject made
// through the document's image list, so that the redacted pixels are gone
// from the image data itself.

#include <cstddef>
#include <cstdint>

#include "api/public/pdf_geometry.h"

class IPdfColor;
class IPdfDocument;
class IPdfImageObject;

// True when the object draws its painted image (or nothing needed
// painting). False without an image XObject, document or object factory,
// when the clip cannot be reduced, or when painting fails (last error
// 0x8007000e); the object then keeps its image. `replaced` (may be null)
// receives the object number of the image it drew before, when it now
// draws another one.
bool RedactImageObject(const PdfRect* rects, size_t count, IPdfColor* fill, IPdfImageObject* image,
                       IPdfDocument* document, uint32_t* replaced);
