#pragma once

// A run of slide text ("a:r") and its character properties ("a:rPr"), as
// the page export fills them: the text, and language, bold, italic,
// underline, strike-through, colour, size, spacing, fonts, shadow and the
// click hyperlink. Every run declares "en-US" with the alternative
// language "zh-CN", whatever its text.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"

namespace dml {
class CTextCharacterProperties;
class CTextRun;
}  // namespace dml

// The action of a click hyperlink that jumps to another slide.
inline constexpr char kSlideJumpAction[] = "ppaction://hlinksldjump";

class CPptxRunFormat : public IRunProperties {
 public:
  // Writes lang "en-US", altLang "zh-CN", dirty "0" and an empty fill.
  CPptxRunFormat(std::shared_ptr<dml::CTextCharacterProperties> properties, uint64_t link,
                 std::string action);

  // "b" "1" or "0".
  void SetBold(int32_t on) override;
  // A new fill of RRGGBB; "000000" when `kind` asks for the automatic
  // colour.
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBackgroundColor(int32_t, uint8_t, uint8_t, uint8_t) override {}
  // "i" "1" or "0".
  void SetItalic(int32_t on) override;
  // "strike" "sngStrike"; nothing for 0.
  void SetStrike(int32_t on) override;
  // The Latin, East Asian and complex-script typefaces, then the click
  // hyperlink when the run carries one.
  void SetFontName(const std::wstring& name) override;
  // "spc" in hundredths of a point, written only inside -400000..400000.
  void SetSpacing(int32_t spacing) override;
  // "sz" in hundredths of a point, clamped to 100..400000 (read unsigned).
  void SetFontSize(int32_t size) override;
  // "u" "sng"; nothing for 0.
  void SetUnderline(int32_t kind) override;
  // A grey outer shadow; nothing for 0.
  // Slot 13: "baseline" as a share of the size set before (hundredths of
  // a point in, thousandths of a percent out).
  void SetBaselineShift(int32_t shift) override;
  void SetShadow(int32_t on) override;
  void SetScale(int32_t) override {}

  // The relationship the next SetFontName writes as the click hyperlink;
  // 0 for none.
  void SetHyperlinkId(uint64_t link) { link_ = link; }
  std::shared_ptr<dml::CTextCharacterProperties> GetElement() const { return properties_; }

 private:
  std::shared_ptr<dml::CTextCharacterProperties> properties_;
  uint64_t link_;
  std::string action_;
};

class CPptxRun : public IWriterRun {
 public:
  explicit CPptxRun(std::shared_ptr<dml::CTextRun> run);

  // A new "a:rPr" (replacing an earlier one, placed before the text) with
  // the run's link; empty without a run.
  std::shared_ptr<IRunProperties> NewProperties() override;
  // Keeps the text, without its leading and trailing spaces (U+0020) when
  // `keepSpaces` is 0, and writes it as the run's "a:t".
  void SetText(const std::wstring& text, int32_t keepSpaces) override;

  const std::wstring& GetText() const { return text_; }
  std::shared_ptr<CPptxRunFormat> GetFormat() const { return format_; }
  // The link the formats made afterwards carry: a relationship number (0
  // for none) and an action (empty for none).
  void SetHyperlinkRelationship(uint64_t link) { link_ = link; }
  void SetAction(std::string action) { action_ = std::move(action); }
  uint64_t GetHyperlinkRelationship() const { return link_; }

 private:
  uint64_t link_ = 0;
  std::string action_;
  std::shared_ptr<dml::CTextRun> run_;
  std::shared_ptr<CPptxRunFormat> format_;
  std::wstring text_;
};
