#pragma once

// CXlsxCellRun: one rich-text run ("r") of an inline-string cell. The
// first property setter adds the run's "rPr" (which stands before the
// run's text); the later ones write into it.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"

namespace sml {
class CRElt;
class CRPrElt;
}  // namespace sml

class CXlsxCellRun : public ITextRun {
 public:
  explicit CXlsxCellRun(std::shared_ptr<sml::CRElt> run);

  // Slot 0: "t" with xml:space "preserve"; an empty text is one space.
  void SetText(const std::wstring& text) override;
  // Slots 1 to 6: "rFont", "sz", "color" (rgb FF + RRGGBB), "b", "i", and
  // "u" ("none" for 12, "single" for any other code).
  void SetFontName(const std::wstring& name) override;
  void SetFontSize(float points) override;
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBold(uint8_t bold) override;
  void SetItalic(uint8_t italic) override;
  void SetUnderline(int32_t code) override;
  // Slot 7: nothing.
  void Commit() override {}

 private:
  sml::CRPrElt* Properties();

  std::shared_ptr<sml::CRElt> run_;
  std::shared_ptr<sml::CRPrElt> properties_;
};
