/*
 * Turns the stored word run into a one-line text box. A shape entry comes first, the line box then
 * sets bounds, order and rotation on it, and a paragraph and run follow. SetText comes last
 * because it applies the properties to the run's record before placing the text.
 */
#include "writers/office97/doc/builder/doc_word_run.h"

#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "writers/office97/doc/builder/doc_text_line_box.h"
#include "writers/office97/doc/file/doc_shape_entry.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/sp_container.h"

namespace doc97 {

namespace {

// wrapText (0x0085) msowrapNone: the line does not wrap in its box.
constexpr uint16_t kWrapText = 0x0085;
constexpr uint32_t kWrapNone = 2;

}  // namespace

void CDocWordRun::Finish() {
  if (finished_) return;
  // Set before the checks, so a call that finds no file or no text still counts as the only one.
  finished_ = true;
  auto file = file_.lock();
  if (!file || text_.empty()) return;
  auto entry = file->AddTextBox();
  if (!entry) return;
  CDocTextLineBox box(file, entry);
  box.SetBounds(bounds_);
  box.SetZOrder(zOrder_);
  // The second remainder brings negative angles into 0 to 359: -90 becomes 270 and is kept, while
  // 45 or 180 is written as 0.
  const int32_t turn = (rotation_ % 360 + 360) % 360;
  box.SetRotation(turn == 90 || turn == 270 ? turn : 0);
  if (entry->shape) officeart::EnsureFoptProperty(entry->shape->shapePrimaryOptions.properties, kWrapText)->SetValue(kWrapNone);
  auto body = box.NewParagraph();
  auto run = body ? body->NewRun(0) : nullptr;
  if (!run) return;
  if (auto properties = run->NewProperties()) {
    if (!fontName_.empty()) properties->SetFontName(fontName_);
    // Half-points, as the layout target counts font sizes.
    if (fontSize_ > 0.0f) properties->SetFontSize(TruncateToInt32(static_cast<double>(fontSize_ * 2.0f)));
    if (bold_) properties->SetBold(1);
    if (italic_) properties->SetItalic(1);
    if (coloured_) properties->SetColor(0, red_, green_, blue_);
  }
  run->SetText(text_, 1);
}

}  // namespace doc97
