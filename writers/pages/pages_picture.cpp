/*
 * Passes a picture's bounds and order on to the drawable builder and has the drawables part write
 * the image as soon as SetImage delivers it.
 */
#include "writers/pages/pages_picture.h"

#include "writers/pages/pages_drawables_part.h"

namespace pages {

void CPagesPicture::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  SetDrawableBounds(bounds);
}

void CPagesPicture::SetZOrder(int32_t zOrder) {
  zOrder_ = zOrder;
  SetDrawableOrder(zOrder);
}

void CPagesPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t, uint32_t) {
  // Without a package, drawables part or model nothing is written and written_ keeps its value.
  if (!GetPackage() || !drawables_ || !model_) return;
  written_ = drawables_->WriteImage(stream, model_);
}

}  // namespace pages
