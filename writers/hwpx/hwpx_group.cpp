#include "writers/hwpx/hwpx_group.h"

#include "writers/hwpx/hwpx_picture.h"
#include "writers/hwpx/hwpx_shape.h"
#include "writers/hwpx/hwpx_text_line.h"

namespace hwpx {

std::shared_ptr<ITextLineTarget> CHwpxGroup::AddTextLine() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxTextLine>(target_);
}

std::shared_ptr<IPictureTarget> CHwpxGroup::AddPicture() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxPicture>(target_);
}

std::shared_ptr<IShapeTarget> CHwpxGroup::AddShape() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxShape>(target_);
}

}  // namespace hwpx
