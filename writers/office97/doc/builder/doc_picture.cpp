/*
 * Places one image in the Word file object, floating or inline, with the bounds, name and order
 * stored by then, so those must be set before SetImage.
 */
#include "writers/office97/doc/builder/doc_picture.h"

#include "writers/office97/doc/file/doc_picture_info.h"
#include "writers/office97/doc/file/word_file.h"

namespace doc97 {

void CDocPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) {
  // Cleared first, so that a call without the file object reports no picture.
  inserted_ = false;
  auto file = file_.lock();
  if (!file) return;
  CDocPictureInfo picture;
  picture.left = bounds_.x1;
  picture.top = bounds_.y1;
  picture.right = bounds_.x2;
  picture.bottom = bounds_.y2;
  picture.naturalWidth = width;
  picture.naturalHeight = height;
  picture.name = name_;
  picture.spid = 1025;
  picture.zOrder = static_cast<uint32_t>(zOrder_);
  if (floating_) {
    inserted_ = file->AddFloatingPicture(picture, stream, inTable_) != nullptr;
  } else {
    inserted_ = file->AddInlinePicture(picture, stream, inTable_);
  }
}

}  // namespace doc97
