/*
 * Collects the settings of one word run and builds nothing until Finish, which adds one paragraph
 * with one run to the private text line. Bounds, z-order, rotation and opacity reach that line at
 * once; text, font and colour wait here, so they must be set before Finish.
 */
#include "writers/pages/pages_word_run.h"

#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_text_line.h"

namespace pages {

CPagesWordRun::CPagesWordRun(const std::shared_ptr<CPagesLayoutTarget>& target)
    : target_(target), line_(std::make_shared<CPagesTextLine>(target)) {}

void CPagesWordRun::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  line_->SetBounds(bounds);
}

void CPagesWordRun::SetZOrder(int32_t zOrder) {
  zOrder_ = zOrder;
  line_->SetZOrder(zOrder);
}

void CPagesWordRun::SetRotation(int32_t degrees) { line_->SetRotation(degrees); }

void CPagesWordRun::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  color_[0] = red;
  color_[1] = green;
  color_[2] = blue;
  hasColor_ = true;
}

void CPagesWordRun::SetOpacity(float opacity) { line_->SetOpacity(opacity); }

void CPagesWordRun::Finish() {
  auto paragraph = line_->NewParagraph();
  if (!paragraph) return;
  auto run = paragraph->NewRun(0);
  if (!run) return;
  if (auto properties = run->NewProperties()) {
    // The target is held weakly and may be gone by now; the font size is then written as 0.
    auto target = target_.lock();
    properties->SetBold(bold_ & 1);
    properties->SetFontName(fontName_);
    properties->SetFontSize(target ? target->FontSizeToUnits(fontSize_) : 0);
    properties->SetItalic(italic_ ? 1 : 0);
    // Without a SetColor call no colour is written, rather than an explicit black.
    if (hasColor_) properties->SetColor(0, color_[0], color_[1], color_[2]);
  }
  run->SetText(text_, 1);
}

}  // namespace pages
