#pragma once

// References on images through the document's image cache, so that a new
// image object can share the image of an existing one.

#include <memory>

class CPdfiumImage;

namespace textedit {

// The image the document's cache holds for the image's stream, with a
// reference taken; null for a null image, one without document, or an
// inline image (its stream is its own, not the document's).
std::shared_ptr<CPdfiumImage> AcquireImage(const CPdfiumImage* image);
// Gives the reference back: empties *image and lets the cache drop the
// image when nothing else uses it; nothing for a null image or one
// without document.
void ReleaseImage(std::shared_ptr<CPdfiumImage>* image);

}  // namespace textedit
