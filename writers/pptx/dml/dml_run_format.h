#pragma once

// CDmlRunFormat: the character properties ("a:rPr") of one DrawingML run
// as the page export fills them, for every Office writer that writes
// DrawingML text (slides, sheet text boxes): bold, italic, underline,
// strike-through, colour, size, spacing, baseline shift, fonts, shadow and
// the click hyperlink.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "layout/export/text_targets.h"

namespace dml {
class CTextCharacterProperties;
}  // namespace dml

// What a run hands to the formats made for it: the click hyperlink's
// relationship number (0 for none) and action (empty for none), and the
// language and alternative language to declare (both empty for none: a
// reader then takes the language of its own settings).
struct DmlRunSettings {
  uint64_t link = 0;
  std::string action;
  std::string language;
  std::string altLanguage;
};

class CDmlRunFormat : public IRunProperties {
 public:
  // Writes the languages when set, dirty "0" and an empty solid fill.
  CDmlRunFormat(std::shared_ptr<dml::CTextCharacterProperties> properties, DmlRunSettings settings);

  // On and off: "b", "i" ("1" or "0"); "strike" "sngStrike", "u" "sng"
  // and a grey outer shadow, each nothing for 0.
  void SetBold(int32_t on) override;
  void SetItalic(int32_t on) override;
  void SetStrike(int32_t on) override;
  void SetUnderline(int32_t kind) override;
  void SetShadow(int32_t on) override;
  // A new solid fill of RRGGBB (replacing an earlier one); "000000" when
  // `kind` asks for the automatic colour.
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  // The Latin, East Asian and complex-script typefaces, then the click
  // hyperlink when the run carries one (with a spacing of its own).
  void SetFontName(const std::wstring& name) override;
  // "sz" in hundredths of a point, clamped to 100..400000 (read unsigned).
  void SetFontSize(int32_t size) override;
  // "spc" in hundredths of a point, written only inside -400000..400000;
  // a linked run's at least 2 from 0.
  void SetSpacing(int32_t spacing) override;
  // Slot 13: "baseline" as a share of the size set before (hundredths of
  // a point in, thousandths of a percent out); the size is raised so that
  // the script prints at it, and so is one set afterwards.
  void SetBaselineShift(int32_t shift) override;
  // Not written: a DrawingML run here has no highlight and no scale.
  void SetBackgroundColor(int32_t, uint8_t, uint8_t, uint8_t) override {}
  void SetScale(int32_t) override {}

  std::shared_ptr<dml::CTextCharacterProperties> GetElement() const { return properties_; }
  // Takes the click hyperlink off the run (a box that carries its runs'
  // link): the "a:hlinkClick" goes, and the spacing is the one last set
  // (none when none was), without the linked run's floor.
  void DropLink();

 private:
  // A linked run's spacing kept at least kLinkSpacingFloor from none, so
  // that Impress does not give it the spacing of the run before it.
  void HoldLinkSpacing();
  // The size just written raised to print at its source's size as a
  // script, and the baseline shift as a share of the raised size.
  void RaiseScript();

  std::shared_ptr<dml::CTextCharacterProperties> properties_;
  DmlRunSettings settings_;
  // The baseline shift in hundredths of a point; 0 for none.
  int32_t shift_ = 0;
  // The spacing last set, before a linked run's floor.
  std::optional<int32_t> spacing_;
};
