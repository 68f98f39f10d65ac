#pragma once

// CPagesRunProperties: fills the model's current character record; sizes
// and spacing arrive in hundredths of a point.

#include "layout/export/text_targets.h"
#include "writers/pages/pages_records.h"

namespace pages {

class CPagesRunProperties : public IRunProperties {
 public:
  explicit CPagesRunProperties(PagesCharacterProperties* record) : record_(record) {}

  void SetBold(int32_t on) override;
  // Kind 0 sets the colour; any other kind leaves it.
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetItalic(int32_t on) override;
  void SetStrike(int32_t on) override;
  void SetFontName(const std::wstring& name) override;
  void SetSpacing(int32_t spacing) override;
  void SetFontSize(int32_t size) override;
  // A set underline stays set.
  void SetUnderline(int32_t kind) override;
  void SetShadow(int32_t) override {}
  void SetScale(int32_t) override {}

 private:
  PagesCharacterProperties* record_;
};

}  // namespace pages
