#include "writers/docx/docx_turned_line.h"

#include <utility>

#include "layout/export/export_geometry.h"
#include "layout/export/line_word_run.h"
#include "writers/docx/docx_shape_group.h"
#include "writers/docx/docx_text_line_box.h"

CDocxTurnedLine::CDocxTurnedLine(std::weak_ptr<CDocxLayoutTarget> target) : target_(std::move(target)) {}

std::shared_ptr<IWriterParagraph> CDocxTurnedLine::NewParagraph() {
  if (!placed_) {
    placed_ = true;
    if (target_.expired()) return nullptr;
    const int32_t turn = ReduceRotation(rotation_);
    // The group turns the box of the text before its turn: the one a
    // quarter-turned line's sides were swapped from.
    const LayoutRect box = (turn / 90) % 2 == 1 ? SwapSidesAboutCentre(bounds_) : bounds_;
    CDocxShapeGroup group(target_);
    // Without a group of its own the box would land in an earlier one.
    if (!group.GetElement()) return nullptr;
    group.SetBounds(box);
    group.SetZOrder(zIndex_);
    group.SetRotation(turn);
    group.Finish();
    box_ = std::make_shared<CDocxTextLineBox>(target_, box);
    box_->SetBounds(box);
    box_->SetZOrder(zIndex_);
    box_->KeepOnOneLine();
  }
  return box_ ? box_->NewParagraph() : nullptr;
}
