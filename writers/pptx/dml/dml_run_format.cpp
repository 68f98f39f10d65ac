#include "writers/pptx/dml/dml_run_format.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "writers/ooxml/xml_text.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"

namespace {

constexpr uint32_t kMinFontSize = 100;
constexpr uint32_t kMaxFontSize = 400000;

// A run with a baseline shift prints at this share of its size (Impress
// and PowerPoint draw it as a script).
constexpr double kScriptSizeShare = 0.58;

// Impress writes a linked run as a field, which keeps the character
// spacing of the run before it unless its own is at least this far from
// none (hundredths of a point: less rounds to none in Impress's units).
constexpr int32_t kLinkSpacingFloor = 2;

}  // namespace

CDmlRunFormat::CDmlRunFormat(std::shared_ptr<dml::CTextCharacterProperties> properties,
                             DmlRunSettings settings)
    : properties_(std::move(properties)), settings_(std::move(settings)) {
  if (!properties_) return;
  if (!settings_.language.empty()) properties_->SetLang(settings_.language);
  if (!settings_.altLanguage.empty()) properties_->SetAltLang(settings_.altLanguage);
  properties_->SetDirty(false);
  properties_->AddSolidFillElement();
}

void CDmlRunFormat::SetBold(int32_t on) {
  if (properties_) properties_->SetB(on != 0);
}

void CDmlRunFormat::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (!properties_) return;
  CXmlNode fill(properties_->GetDocument(), properties_->AddSolidFillElement());
  if (!fill.GetNode()) return;
  if (kind != 0) red = green = blue = 0;
  // The colour element sets its value as it is made.
  if (XmlNodeRecord* color = fill.AddChild("a:srgbClr", true)) dml::CSRgbColor(fill.GetDocument(), color, red, green, blue);
}

void CDmlRunFormat::SetItalic(int32_t on) {
  if (properties_) properties_->SetI(on != 0);
}

void CDmlRunFormat::SetStrike(int32_t on) {
  if (properties_ && on) properties_->SetStrike(dml::TextStrikeType::kSngStrike);
}

void CDmlRunFormat::SetFontName(const std::wstring& name) {
  if (!properties_) return;
  properties_->AddTypefaces(WideToXmlUtf8(name));
  if (settings_.link == 0) return;
  if (auto click = properties_->AddHlinkClick()) {
    click->SetId(static_cast<int64_t>(settings_.link));
    if (!settings_.action.empty()) click->SetAction(settings_.action);
  }
  HoldLinkSpacing();
}

void CDmlRunFormat::HoldLinkSpacing() {
  if (!properties_ || settings_.link == 0) return;
  const int32_t spacing = properties_->GetAttributeInt("spc", 0);
  if (spacing >= kLinkSpacingFloor || spacing <= -kLinkSpacingFloor) return;
  properties_->SetSpc(spacing < 0 ? -kLinkSpacingFloor : kLinkSpacingFloor);
}

void CDmlRunFormat::SetSpacing(int32_t spacing) {
  spacing_ = spacing;
  if (properties_) properties_->SetSpc(spacing);
  HoldLinkSpacing();
}

void CDmlRunFormat::DropLink() {
  if (!properties_) return;
  properties_->RemoveChildren("a:hlinkClick");
  if (settings_.link == 0) return;
  settings_.link = 0;
  settings_.action.clear();
  properties_->RemoveAttributes("spc");
  if (spacing_) properties_->SetSpc(*spacing_);
}

void CDmlRunFormat::SetFontSize(int32_t size) {
  if (!properties_) return;
  uint32_t clamped = std::clamp(static_cast<uint32_t>(size), kMinFontSize, kMaxFontSize);
  properties_->SetSz(static_cast<int32_t>(clamped));
  // A size set after the shift (the width fitting's) is raised the same.
  if (shift_ != 0) RaiseScript();
}

void CDmlRunFormat::SetBaselineShift(int32_t shift) {
  if (!properties_ || shift == 0 || properties_->GetSz() == 0) return;
  shift_ = shift;
  RaiseScript();
}

void CDmlRunFormat::RaiseScript() {
  const uint32_t source = properties_->GetSz();
  // The run's size is raised so that the script prints at the source's
  // size; the shift is a share of the raised size.
  const auto raised = static_cast<uint32_t>(std::clamp(std::lround(source / kScriptSizeShare),
                                                       static_cast<long>(kMinFontSize), static_cast<long>(kMaxFontSize)));
  properties_->SetSz(static_cast<int32_t>(raised));
  const uint32_t size = properties_->GetSz();
  if (size == 0) return;
  const double share = static_cast<double>(shift_) / size * 100000.0;
  properties_->SetBaseline(static_cast<int32_t>(std::clamp(std::lround(share), -1000000L, 1000000L)));
}

void CDmlRunFormat::SetUnderline(int32_t kind) {
  if (properties_ && kind) properties_->SetU(dml::TextUnderlineType::kSng);
}

void CDmlRunFormat::SetShadow(int32_t on) {
  if (!properties_ || !on) return;
  auto effects = properties_->AddEffectLst();
  if (!effects) return;
  auto shadow = effects->AddOuterShdw();
  if (!shadow) return;
  shadow->SetBlurRad(38100);
  shadow->SetDist(38100);
  shadow->SetDir(2700000);
  shadow->SetAlgn(dml::RectAlignment::kTl);
  if (auto color = shadow->AddSrgbClr(0, 0, 0)) color->AddAlpha(43137);
}
