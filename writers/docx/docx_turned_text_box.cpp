#include "writers/docx/docx_turned_text_box.h"

#include <utility>

#include "layout/export/export_geometry.h"
#include "layout/export/line_word_run.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_shape_group.h"
#include "writers/docx/docx_text_line_box.h"

CDocxTurnedTextBox::CDocxTurnedTextBox(std::weak_ptr<CDocxLayoutTarget> target) : target_(std::move(target)) {}

void CDocxTurnedTextBox::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  coloured_ = true;
  red_ = red;
  green_ = green;
  blue_ = blue;
}

void CDocxTurnedTextBox::Finish() {
  auto owner = target_.lock();
  if (!owner) return;
  CDocxShapeGroup group(target_);
  // Without a group of its own the box would land in an earlier one.
  if (!group.GetElement()) return;
  group.SetBounds(bounds_);
  group.SetZOrder(zIndex_);
  group.SetRotation(ReduceRotation(rotation_));
  auto box = std::make_shared<CDocxTextLineBox>(target_, bounds_);
  box->KeepOnOneLine();
  // The group does the turn: the line inside it stands upright.
  CLineWordRun line(box, *owner);
  line.SetBounds(bounds_);
  line.SetZOrder(zIndex_);
  line.SetText(text_);
  line.SetFontName(fontName_);
  line.SetFontSize(fontSize_);
  line.SetBold(bold_ ? 1 : 0);
  line.SetItalic(italic_ ? 1 : 0);
  if (coloured_) line.SetColor(red_, green_, blue_);
  if (invisible_) line.SetOpacity(0.0f);
  line.Finish();
  group.Finish();
}
