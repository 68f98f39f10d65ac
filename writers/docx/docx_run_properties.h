#pragma once

// CDocxRunProperties: the character formatting of one run, written into
// its w:rPr: complex-script bold on and kerning off from the start, then
// font, size, colour, bold, italic, underline, strike-through, shading,
// shadow, character spacing and scale, and super- or subscript, in the
// units the page export passes (half-points, twips, percent).

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"

class CDocxRun;
namespace wml {
class CRunProperties;
}

class CDocxRunProperties final : public IRunProperties {
 public:
  explicit CDocxRunProperties(std::shared_ptr<CDocxRun> run);
  ~CDocxRunProperties() override = default;

  // Slots 0, 4, 5: a bare w:b, w:i or w:strike for a value other than 0;
  // nothing otherwise.
  void SetBold(int32_t on) override;
  // Slots 2, 3: w:color, and w:shd (clear, auto, fill); "auto" when `kind`
  // is not 0, else RRGGBB.
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetItalic(int32_t on) override;
  void SetStrike(int32_t on) override;
  // Slot 7: w:rFonts with the name as its ascii, cs, hAnsi and eastAsia
  // fonts.
  void SetFontName(const std::wstring& name) override;
  // Slots 8, 9: w:spacing (twips), w:sz (half-points).
  void SetSpacing(int32_t spacing) override;
  void SetFontSize(int32_t size) override;
  // Slot 10: w:u "single" for a kind other than 0.
  void SetUnderline(int32_t kind) override;
  // Slot 12: 1 superscript, 2 subscript, others nothing.
  void SetVerticalAlign(int32_t kind) override;
  // Slot 13: w:position, half-points above (below, negative) the baseline.
  void SetBaselineShift(int32_t shift) override;
  // Slot 14: w:shadow "on" or "off".
  void SetShadow(int32_t on) override;
  // Slot 15: w14:textFill fully transparent for a value other than 0: the
  // text can be found and copied but is neither shown nor printed.
  void SetInvisible(int32_t on) override;
  // Slot 16: w:w, percent.
  void SetScale(int32_t percent) override;

 private:
  void AddToggle(std::string_view name, int32_t on);

  std::shared_ptr<CDocxRun> run_;
  std::shared_ptr<wml::CRunProperties> properties_;
};
