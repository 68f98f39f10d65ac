#include "pdf/model/transform_page_object_command.h"

#include <new>
#include <utility>
#include <vector>

#include "pdf/model/page_object_ref.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

std::unique_ptr<CTransformPageObjectCommand> CTransformPageObjectCommand::Create(CPdfiumPageObject* object,
                                                                                 const CPdfiumMatrix& m) {
  std::unique_ptr<CTransformPageObjectCommand> command(new (std::nothrow) CTransformPageObjectCommand(object, m));
  if (!command || !command->Apply()) return nullptr;
  return command;
}

CTransformPageObjectCommand::CTransformPageObjectCommand(CPdfiumPageObject* object, const CPdfiumMatrix& m)
    : object_(object), matrix_(m) {}

CTransformPageObjectCommand::~CTransformPageObjectCommand() = default;

int32_t CTransformPageObjectCommand::Apply() {
  if (!object_) return 0;
  CPdfiumTextObject* text = object_->AsText();
  // An empty text object loses its items in the transform: it is copied
  // whole.
  statesOnly_ = text && text->CountChars() > 0;
  keptPositions_ = false;
  beforePositions_.clear();
  if (statesOnly_) {
    before_ = CPdfiumPageObject::Create(PdfiumPageObjectKind::kText);
    before_->CopyStates(*object_);
    const CPdfiumPoint pos = text->GetPos();
    beforeX_ = pos.x;
    beforeY_ = pos.y;
    const CPdfiumRect box = object_->GetBBox();
    beforeBox_[0] = box.left;
    beforeBox_[1] = box.right;
    beforeBox_[2] = box.bottom;
    beforeBox_[3] = box.top;
    beforePositions_ = text->GetCharPositions();
  } else {
    before_ = object_->Clone();
  }
  CPageObjectRef(object_).Transform(matrix_);
  if (statesOnly_) {
    keptPositions_ = beforePositions_ != text->GetCharPositions();
    if (!keptPositions_) std::vector<float>().swap(beforePositions_);
  }
  return 1;
}

int32_t CTransformPageObjectCommand::Revert() {
  if (!object_) return 0;
  if (before_ && statesOnly_ && object_->AsText()) {
    CPdfiumTextObject* text = object_->AsText();
    object_->CopyStates(*before_);
    if (keptPositions_) text->SetCharData(text->GetCharCodes(), std::move(beforePositions_));
    text->SetPosition(beforeX_, beforeY_);
    object_->SetBBox(CPdfiumRect::FromLRBT(beforeBox_[0], beforeBox_[1], beforeBox_[2], beforeBox_[3]));
    before_.reset();
    std::vector<float>().swap(beforePositions_);
    keptPositions_ = false;
  } else if (before_) {
    object_->CopyData(before_.get());
    before_.reset();
  } else {
    CPageObjectRef(object_).Transform(matrix_.GetInverse());
  }
  return 1;
}
