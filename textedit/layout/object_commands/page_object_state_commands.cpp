/*
 * Swaps a field of a page object with the value its command holds, so that running the same step
 * again puts the old value back. Without an object the exchange does nothing and still answers 1.
 */
#include "textedit/layout/object_commands/page_object_state_commands.h"

#include <utility>

#include "pdf/model/page_object_ref.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace textedit {

int32_t CSetObjectImageCommand::Exchange() {
  if (object_) std::swap(object_->image, image_);
  return 1;
}

int32_t CSetGraphStateCommand::Exchange() {
  if (object_) std::swap(object_->graphState, state_);
  return 1;
}

int32_t CSetColorStateCommand::Exchange() {
  if (object_) std::swap(object_->colorState, state_);
  return 1;
}

int32_t CSetGeneralStateCommand::Exchange() {
  if (object_) std::swap(object_->generalState, state_);
  return 1;
}

int32_t CSetClipPathCommand::Exchange() {
  if (object_) std::swap(object_->clipPath, clip_);
  return 1;
}

int32_t CSetPathFieldCommand::Exchange() {
  if (!object_) return 1;
  if (field_ == Field::kStroke) {
    const uint32_t old = object_->stroke ? 1u : 0u;
    object_->stroke = value_ != 0;
    value_ = old;
  } else {
    const uint32_t old = static_cast<uint32_t>(object_->fillMode);
    // Anything above 2 becomes 0, which keeps the cast within the three modes: a held 5 sets mode
    // 0.
    object_->fillMode = static_cast<PdfiumFillMode>(value_ <= 2 ? value_ : 0u);
    value_ = old;
  }
  return 1;
}

int32_t CSetObjectBoxCommand::Exchange() {
  if (!object_) return 1;
  CPageObjectRef ref(object_);
  CPdfiumRect old;
  // The old box is read first, since SetBBox overwrites it.
  ref.GetBBox(&old);
  ref.SetBBox(box_);
  box_ = old;
  return 1;
}

}  // namespace textedit
