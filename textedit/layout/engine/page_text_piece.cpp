/*
 * Measures one text object into a piece that carries its boxes on the page and in the direction
 * frame. The measurements are taken in one pass, and then implausible values are replaced from the
 * page box and the character count. Style is the exception: it is read on demand and kept.
 */
#include "textedit/layout/engine/page_text_piece.h"

#include "platform/pdf/page/pdfium_text_object.h"

namespace textedit {

namespace {

// An inverted rectangle gives a negative difference and so counts as thin too.
bool IsThin(const CPdfiumRect& r) {
  return static_cast<double>(r.right) - r.left < 0.01 || static_cast<double>(r.top) - r.bottom < 0.01;
}

}  // namespace

std::shared_ptr<CPageTextPiece> CPageTextPiece::Create(const CTextObjectEntry& source, const CPdfiumMatrix& m) {
  auto piece = std::make_shared<CPageTextPiece>();
  CPageTextPiece& p = *piece;
  p.entry_.object = source.object;
  p.entry_.order = source.order;
  p.pageRect_ = GetEntryObjectBounds(p.entry_);
  const CPdfiumMatrix textMatrix = GetEntryTextMatrix(p.entry_);
  // Text space goes to the page first and then through m, so the order of the product matters.
  CPdfiumMatrix toFrame = textMatrix;
  toFrame.Concat(m);
  p.frameRect_ = GetEntryCharsBox(p.entry_, toFrame);
  if (IsThin(p.frameRect_)) p.frameRect_ = m.TransformRect(p.pageRect_);
  p.origin_ = GetEntryOrigin(p.entry_);
  p.frameOrigin_ = GetEntryOriginUnder(p.entry_, toFrame);
  p.pitch_ = GetEntryCharPitch(p.entry_);
  p.digitWidth_ = GetEntryDigitWidth(p.entry_);
  p.charCount_ = GetTextObjectCharCount(p.entry_);
  p.text_ = GetEntryText(p.entry_, 0, -1).ToStdWString();
  // Keeps one character of text per counted character when no text can be read.
  if (p.text_.empty() && p.charCount_ > 0) p.text_.assign(static_cast<size_t>(p.charCount_), L'?');
  p.textMatrix_ = textMatrix;
  // The guard also keeps the division below from dividing by zero.
  if (p.charCount_ > 0) {
    const float perChar = p.pageRect_.Width() / static_cast<float>(p.charCount_);
    if (p.pitch_ < 0.1f) p.pitch_ = perChar;
    if (p.digitWidth_ < 0.1f) p.digitWidth_ = perChar;
    // With pitch 10 and digit width 2, 8 is below 10, so the digit width becomes 2.5.
    if (4.0f * p.digitWidth_ < p.pitch_) p.digitWidth_ = 0.25f * p.pitch_;
  }
  if (p.charCount_ == 1 && p.text_ == L"?") {
    const CPdfiumTextObject* text = EntryTextObject(p.entry_);
    if (text && text->CountChars() > 0) p.charCode_ = text->GetCharInfo(0).code;
  }
  const float expected = 2.0f * static_cast<float>(p.charCount_) * p.pitch_;
  // Five characters at pitch 6 give 60: a frame width of 80 is distrusted when the page box is
  // only 30 wide.
  if (expected < p.frameRect_.Width() && p.pageRect_.Width() < expected) p.frameRect_ = m.TransformRect(p.pageRect_);
  return piece;
}

const analysis::TextStyle* CPageTextPiece::GetTextStyle() const {
  // The flag is needed because a looked-up style may equal the initial one; later style changes
  // are not picked up.
  if (!styleRead_) {
    const CEntryStyle style = GetEntryStyle(&entry_);
    style_.font = style.font;
    style_.fontSize = style.fontSize;
    style_.strokeColor = style.strokeColor;
    style_.fillColor = style.fillColor;
    styleRead_ = true;
  }
  return &style_;
}

}  // namespace textedit
