/*
 * Stores run settings in the character record given at construction, with bold, italic, underline
 * and strike-through packed as bits of one flags word. With a null record the setters do nothing.
 */
#include "writers/pages/pages_run_properties.h"

namespace pages {

void CPagesRunProperties::SetBold(int32_t on) {
  // Just the low byte counts, so 256 switches bold off. The bit is cleared first, so bold can be
  // taken back, while SetStrike and SetUnderline can only add theirs.
  if (record_) record_->flags = (record_->flags & ~1u) | ((on & 0xFF) ? 1u : 0u);
}

void CPagesRunProperties::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (!record_ || kind != 0) return;
  record_->color[0] = red;
  record_->color[1] = green;
  record_->color[2] = blue;
  // The alpha marks the colour as set: black without it would be four zero bytes, which the style
  // sheet takes for no colour.
  record_->color[3] = 255;
}

void CPagesRunProperties::SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (!record_ || kind != 0) return;
  record_->background[0] = red;
  record_->background[1] = green;
  record_->background[2] = blue;
  record_->background[3] = 255;
}

void CPagesRunProperties::SetItalic(int32_t on) {
  if (record_) record_->flags = (record_->flags & ~2u) | ((on & 0xFF) ? 2u : 0u);
}

void CPagesRunProperties::SetStrike(int32_t on) {
  if (record_ && (on & 0xFF)) record_->flags |= 8u;
}

void CPagesRunProperties::SetFontName(const std::wstring& name) {
  if (record_) record_->fontName = name;
}

void CPagesRunProperties::SetSpacing(int32_t spacing) {
  if (record_) record_->tracking = static_cast<float>(spacing / 100.0);
}

void CPagesRunProperties::SetFontSize(int32_t size) {
  if (record_) record_->fontSize = static_cast<float>(size / 100.0);
}

void CPagesRunProperties::SetUnderline(int32_t kind) {
  if (record_ && (kind & 0xFF)) record_->flags |= 4u;
}

}  // namespace pages
