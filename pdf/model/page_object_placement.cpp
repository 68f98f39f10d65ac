#include "pdf/model/page_object_placement.h"

#include <utility>

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

CPageObjectPlacement::CPageObjectPlacement() = default;
CPageObjectPlacement::~CPageObjectPlacement() = default;
CPageObjectPlacement::CPageObjectPlacement(CPageObjectPlacement&&) noexcept = default;
CPageObjectPlacement& CPageObjectPlacement::operator=(CPageObjectPlacement&&) noexcept = default;

void CPageObjectPlacement::Capture(const CPdfiumPageObject& object) {
  const CPdfiumTextObject* text = object.AsText();
  statesOnly_ = text && text->CountChars() > 0;
  positions_.clear();
  keptPositions_ = false;
  if (!statesOnly_) {
    copy_ = object.Clone();
    return;
  }
  copy_ = CPdfiumPageObject::Create(PdfiumPageObjectKind::kText);
  copy_->CopyStates(object);
  const CPdfiumPoint pos = text->GetPos();
  x_ = pos.x;
  y_ = pos.y;
  const CPdfiumRect box = object.GetBBox();
  box_[0] = box.left;
  box_[1] = box.right;
  box_[2] = box.bottom;
  box_[3] = box.top;
  positions_ = text->GetCharPositions();
  keptPositions_ = true;
}

void CPageObjectPlacement::DropUnchangedPositions(const CPdfiumPageObject& object) {
  const CPdfiumTextObject* text = object.AsText();
  if (!statesOnly_ || !text || positions_ != text->GetCharPositions()) return;
  std::vector<float>().swap(positions_);
  keptPositions_ = false;
}

bool CPageObjectPlacement::Restore(CPdfiumPageObject* object) const {
  if (!object || !copy_) return false;
  CPdfiumTextObject* text = object->AsText();
  if (!statesOnly_ || !text) {
    object->CopyData(copy_.get());
    return true;
  }
  object->CopyStates(*copy_);
  if (keptPositions_) text->SetCharData(text->GetCharCodes(), positions_);
  text->SetPosition(x_, y_);
  object->SetBBox(CPdfiumRect::FromLRBT(box_[0], box_[1], box_[2], box_[3]));
  return true;
}

void CPageObjectPlacement::Clear() {
  copy_.reset();
  std::vector<float>().swap(positions_);
  keptPositions_ = false;
}
