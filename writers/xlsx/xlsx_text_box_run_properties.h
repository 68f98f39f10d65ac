#pragma once

// CXlsxTextBoxRunProperties: the character properties of a sheet text
// box's run: the sheet side's run-property interface over the shared
// DrawingML run format (CDmlRunFormat).

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"

class IRunProperties;

class CXlsxTextBoxRunProperties : public ISheetRunProperties {
 public:
  explicit CXlsxTextBoxRunProperties(std::shared_ptr<IRunProperties> properties)
      : properties_(std::move(properties)) {}

  void SetBold(uint8_t bold) override;
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetItalic(uint8_t italic) override;
  void SetFontName(const std::wstring& name) override;
  // Hundredths of a point.
  void SetFontSize(int32_t hundredths) override;
  void SetUnderline(int32_t kind) override;

 private:
  std::shared_ptr<IRunProperties> properties_;
};
