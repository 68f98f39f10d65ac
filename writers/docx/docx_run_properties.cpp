/*
 * Writes character formatting straight into a run's w:rPr, which the constructor fetches once, or
 * adds if the run has none. Each setter works on that one element and does nothing when it could
 * not be had. Values are not collected, so there is no closing call.
 */
#include "writers/docx/docx_run_properties.h"

#include "writers/docx/docx_run.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/docx/wml/shading.h"

namespace {

// These indexes run opposite to the export's codes, where 1 is superscript and 2 subscript;
// SetVerticalAlign maps one to the other.
constexpr uint32_t kSubscript = 1;
constexpr uint32_t kSuperscript = 2;

}  // namespace

CDocxRunProperties::CDocxRunProperties(std::shared_ptr<CDocxRun> run) : run_(std::move(run)) {
  const auto& element = run_ ? run_->GetElement() : nullptr;
  if (!element) return;
  properties_ = element->GetRPr();
  if (!properties_) properties_ = element->AddRPr();
  if (!properties_) return;
  properties_->AddBCs(true);
  properties_->AddKern(0);
}

// Zero adds nothing and removes nothing, so a later 0 does not undo an earlier 1.
void CDocxRunProperties::AddToggle(std::string_view name, int32_t on) {
  if (properties_ && on != 0) properties_->AddChildInOrder(name, true);
}

void CDocxRunProperties::SetBold(int32_t on) { AddToggle("w:b", on); }
void CDocxRunProperties::SetItalic(int32_t on) { AddToggle("w:i", on); }
void CDocxRunProperties::SetStrike(int32_t on) { AddToggle("w:strike", on); }

void CDocxRunProperties::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (properties_) properties_->SetColorVal(kind != 0, red, green, blue);
}

void CDocxRunProperties::SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green,
                                            uint8_t blue) {
  if (!properties_) return;
  auto shading = properties_->AddShd();
  if (!shading) return;
  // The "clear" pattern has no foreground marks, so the fill colour alone is seen. Red 255 with
  // `kind` 0 is written as "FF0000", without the "#" that VML colours take.
  shading->SetAttributeString("w:val", "clear");
  shading->SetAttributeString("w:color", "auto");
  shading->SetAttributeHexColor("w:fill", kind != 0, red, green, blue, "");
}

// Word picks one of the four fonts by the kind of character, so a slot left out would let some of
// the text fall back to another font.
void CDocxRunProperties::SetFontName(const std::wstring& name) {
  if (!properties_) return;
  properties_->SetRFontsAscii(name);
  properties_->SetRFontsCs(name);
  properties_->SetRFontsHAnsi(name);
  properties_->SetRFontsEastAsia(name);
}

void CDocxRunProperties::SetSpacing(int32_t spacing) {
  if (properties_) properties_->AddSpacing(spacing);
}

void CDocxRunProperties::SetFontSize(int32_t size) {
  if (properties_) properties_->AddSz(size);
}

void CDocxRunProperties::SetUnderline(int32_t kind) {
  if (properties_ && kind != 0) properties_->AddU(true);
}

void CDocxRunProperties::SetVerticalAlign(int32_t kind) {
  if (!properties_) return;
  if (kind == 1) properties_->AddVertAlign(kSuperscript);
  if (kind == 2) properties_->AddVertAlign(kSubscript);
}

void CDocxRunProperties::SetBaselineShift(int32_t shift) {
  if (properties_ && shift != 0) properties_->AddPosition(shift);
}

void CDocxRunProperties::SetShadow(int32_t on) {
  // Unlike bold or italic, the shadow is written for 0 too, as an explicit "off".
  if (properties_) properties_->AddShadow(on != 0);
}

void CDocxRunProperties::SetInvisible(int32_t on) {
  if (properties_ && on != 0) properties_->AddTransparentTextFill();
}

void CDocxRunProperties::SetScale(int32_t percent) {
  if (properties_) properties_->AddW(percent);
}
