#pragma once

// CDmlTextRun and CDmlRunProperties: a DrawingML run ("a:r") of a shape's
// text body as the spreadsheet and presentation writers fill it through
// the page export's run interfaces: the run's text, and its character
// properties (language, bold, italic, underline, size, spacing, colour,
// fonts, hyperlink).

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"

namespace dml {
class CTextCharacterProperties;
class CTextRun;
}  // namespace dml

// Character properties written on one "a:rPr", made with lang "en-US",
// altLang "zh-CN", dirty "0" and an empty solid fill. Children stand in
// the DrawingML order whatever the order of the calls.
class CDmlRunProperties : public IRunProperties {
 public:
  CDmlRunProperties(std::shared_ptr<dml::CTextCharacterProperties> properties, uint64_t link);

  // "b", "1" or "0".
  void SetBold(int32_t on) override;
  // A new solid fill of RRGGBB; black when `kind` asks for the automatic
  // colour.
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBackgroundColor(int32_t, uint8_t, uint8_t, uint8_t) override {}
  // "i", "1" or "0".
  void SetItalic(int32_t on) override;
  void SetStrike(int32_t) override {}
  // The Latin, East Asian and complex-script typefaces, then the click
  // hyperlink of the run's link number when it has one.
  void SetFontName(const std::wstring& name) override;
  // "spc" in hundredths of a point, within -400000 to 400000.
  void SetSpacing(int32_t spacing) override;
  // "sz" in hundredths of a point, clamped to 100 to 400000.
  void SetFontSize(int32_t size) override;
  // "u" "sng" for an underline; nothing otherwise.
  void SetUnderline(int32_t kind) override;
  void SetShadow(int32_t) override {}
  void SetScale(int32_t) override {}
  // The relationship number the next SetFontName writes as the click
  // hyperlink ("rId" + number); 0 for none.
  void SetHyperlinkNumber(uint64_t link) { link_ = link; }

 private:
  std::shared_ptr<dml::CTextCharacterProperties> properties_;
  uint64_t link_;
};

class CDmlTextRun : public IWriterRun {
 public:
  explicit CDmlTextRun(std::shared_ptr<dml::CTextRun> run);

  // A new "a:rPr" (replacing an earlier one, placed before the text) with
  // its initial values and the run's link number; empty without a run.
  std::shared_ptr<IRunProperties> NewProperties() override;
  // Keeps the text, with its leading and trailing spaces removed unless
  // `keepSpaces`, and writes it as the run's "a:t".
  void SetText(const std::wstring& text, int32_t keepSpaces) override;
  // The text as kept.
  const std::wstring& GetText() const { return text_; }
  // The relationship number of the run's hyperlink, handed to the
  // properties made after it; 0 for none.
  void SetHyperlinkNumber(uint64_t link) { link_ = link; }
  std::shared_ptr<CDmlRunProperties> GetProperties() const { return properties_; }

 private:
  uint64_t link_ = 0;
  std::shared_ptr<dml::CTextRun> run_;
  std::shared_ptr<CDmlRunProperties> properties_;
  std::wstring text_;
};
