/*
 * Passes each character setting to the wrapped run properties and drops it when there are none;
 * the font size alone is adjusted on the way.
 */
#include "writers/xlsx/xlsx_text_box_run_properties.h"

#include <algorithm>

#include "layout/export/text_targets.h"

void CXlsxTextBoxRunProperties::SetBold(uint8_t bold) {
  if (properties_) properties_->SetBold(bold);
}

void CXlsxTextBoxRunProperties::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (properties_) properties_->SetColor(kind, red, green, blue);
}

void CXlsxTextBoxRunProperties::SetItalic(uint8_t italic) {
  if (properties_) properties_->SetItalic(italic);
}

void CXlsxTextBoxRunProperties::SetFontName(const std::wstring& name) {
  if (properties_) properties_->SetFontName(name);
}

// For example, -50 is passed on as 0, while 1050 goes through unchanged as 10.5 points.
void CXlsxTextBoxRunProperties::SetFontSize(int32_t hundredths) {
  // A negative size counts as none: the smallest size.
  if (properties_) properties_->SetFontSize(std::max(hundredths, 0));
}

void CXlsxTextBoxRunProperties::SetUnderline(int32_t kind) {
  if (properties_) properties_->SetUnderline(kind);
}
