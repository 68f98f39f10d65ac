#include "writers/pages/pages_text_line.h"

#include "writers/pages/pages_drawables_part.h"
#include "writers/pages/pages_paragraph.h"

namespace pages {

void CPagesTextLine::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  SetDrawableBounds(bounds);
}

void CPagesTextLine::SetZOrder(int32_t zOrder) {
  zOrder_ = zOrder;
  SetDrawableOrder(zOrder);
}

void CPagesTextLine::SetRotation(int32_t degrees) {
  rotation_ = degrees;
  SetDrawableRotation(degrees);
}

void CPagesTextLine::SetFillOpacity(uint32_t opacity) {
  SetDrawableFillAlpha(static_cast<uint8_t>(opacity > 255 ? 255 : opacity));
}

CXmlNode CPagesTextLine::GetTextBoxElement() {
  if (!boxWritten_ && model_ && drawables_) {
    boxWritten_ = true;
    textBody_ = drawables_->WriteTextBox(model_);
  }
  return textBody_;
}

std::shared_ptr<IWriterParagraph> CPagesTextLine::NewParagraph() {
  CXmlNode body = GetTextBoxElement();
  if (!body.GetNode()) return nullptr;
  return std::make_shared<CPagesParagraph>(drawables_, model_, body);
}

}  // namespace pages
