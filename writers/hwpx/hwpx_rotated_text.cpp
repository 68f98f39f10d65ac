#include "writers/hwpx/hwpx_rotated_text.h"

#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_text_body.h"

namespace hwpx {

void CHwpxRotatedText::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  color_[0] = red;
  color_[1] = green;
  color_[2] = blue;
}

void CHwpxRotatedText::Finish() {
  if (finished_ || !target_ || text_.empty()) return;
  finished_ = true;
  // The same builders a text line hands out, in the exporter's order: the
  // run's properties commit after its text.
  auto body = std::make_shared<CHwpxTextBody>(target_);
  body->NewProperties();
  std::shared_ptr<IWriterRun> span = body->NewRun(0);
  std::shared_ptr<IRunProperties> properties = span->NewProperties();
  properties->SetBold(bold_);
  properties->SetItalic(italic_);
  properties->SetColor(0, color_[0], color_[1], color_[2]);
  if (!fontName_.empty()) properties->SetFontName(fontName_);
  properties->SetFontSize(target_->FontSizeToUnits(fontSize_));
  span->SetText(text_, 1);
}

}  // namespace hwpx
