/*
 * Opens a v:group in the constructor, hands out member objects, and writes the group's size and
 * style in Finish. The constructor may stop early and leave group_ empty, in which case Finish
 * writes nothing. The members are built from bounds_ and Finish reads it too, so SetBounds belongs
 * before both.
 */
#include "writers/docx/docx_shape_group.h"

#include <string>

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_page_deferrals.h"
#include "writers/docx/docx_picture.h"
#include "writers/docx/docx_poly_shape.h"
#include "writers/docx/docx_shape_anchor.h"
#include "writers/docx/docx_text_line_box.h"
#include "writers/docx/docx_vml_units.h"
#include "writers/docx/vml/group.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/ooxml/number_text.h"

CDocxShapeGroup::CDocxShapeGroup(std::weak_ptr<CDocxLayoutTarget> target)
    : target_(std::move(target)) {
  auto owner = target_.lock();
  auto run = owner ? AnchorRun(owner->GetCurrentParagraph().get()) : nullptr;
  if (!run) return;
  MarkDrawingRun(*run);
  auto pict = AddPict(*run);
  if (!pict) return;
  group_ = pict->AddGroup();
  if (!group_) return;
  // Taken only once the group exists, so a failed one uses up no number. NameShapePair draws on
  // the same counter for its polygons.
  const uint32_t number = owner->NextShapeNumber();
  group_->SetId(L"group" + std::to_wstring(number));
  if (CDocxPageDeferrals* deferrals = owner->GetDeferrals()) {
    deferrals->AddShapeNumberUse(group_->GetNode(), "id", "group", number);
  }
}

std::shared_ptr<ITextLineTarget> CDocxShapeGroup::AddTextLine() {
  if (target_.expired()) return nullptr;
  return std::make_shared<CDocxTextLineBox>(target_, bounds_);
}

std::shared_ptr<IShapeTarget> CDocxShapeGroup::AddShape() {
  if (target_.expired()) return nullptr;
  return std::make_shared<CDocxPolyShape>(target_, bounds_);
}

std::shared_ptr<IPictureTarget> CDocxShapeGroup::AddPicture() {
  if (target_.expired()) return nullptr;
  return std::make_shared<CDocxPicture>(target_, bounds_);
}

void CDocxShapeGroup::Finish() {
  if (!group_) return;
  // Twips become hundredths of a point, five to the twip: a box 1440 twips wide is 7200 units
  // wide.
  group_->SetCoordsize(HundredthsSize(bounds_));
  std::string style = PageShapeStyle("left:0;text-align:left;", bounds_, zIndex_, VmlMinimumSize::kHalfPoint);
  // A turn of 90 appends ";rotation:90"; the semicolon parts it from the style before it.
  if (rotation_ != 0) style += ";rotation:" + Int64ToString(rotation_);
  group_->SetStyle(style);
}
