/*
 * Writes a run's text and its character formatting straight into the slide's XML. CPptxRun makes a
 * format object on request and hands it the link and action set by then; the format's setters each
 * write to the same properties element and do nothing when it is missing. Two orders matter: the
 * font size has to be set before the baseline shift, and the link before the font name.
 */
#include "writers/pptx/pptx_run.h"

#include <algorithm>
#include <cmath>

#include "writers/ooxml/text_helpers.h"
#include "writers/ooxml/xml_text.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"

namespace {

constexpr uint32_t kMinFontSize = 100;
constexpr uint32_t kMaxFontSize = 400000;

}  // namespace

// --- CPptxRunFormat

CPptxRunFormat::CPptxRunFormat(std::shared_ptr<dml::CTextCharacterProperties> properties, uint64_t link,
                               std::string action)
    : properties_(std::move(properties)), link_(link), action_(std::move(action)) {
  if (!properties_) return;
  // No language: the text's own is not known, and a reader takes the
  // language of its own settings rather than a wrong one.
  properties_->SetDirty(false);
  properties_->AddSolidFill();
}

void CPptxRunFormat::SetBold(int32_t on) {
  if (properties_) properties_->SetB(on != 0);
}

void CPptxRunFormat::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (!properties_) return;
  auto fill = properties_->AddSolidFill();
  if (!fill) return;
  if (kind != 0) {
    fill->AddSrgbClr(0, 0, 0);
  } else {
    fill->AddSrgbClr(red, green, blue);
  }
}

void CPptxRunFormat::SetItalic(int32_t on) {
  if (properties_) properties_->SetI(on != 0);
}

void CPptxRunFormat::SetStrike(int32_t on) {
  if (properties_ && on) properties_->SetStrike(dml::TextStrikeType::kSngStrike);
}

void CPptxRunFormat::SetFontName(const std::wstring& name) {
  if (!properties_) return;
  std::string typeface = WideToXmlUtf8(name);
  if (auto font = properties_->AddLatin()) font->SetTypeface(typeface);
  if (auto font = properties_->AddEa()) font->SetTypeface(typeface);
  if (auto font = properties_->AddCs()) font->SetTypeface(typeface);
  // The hyperlink is written here because the schema places it after the typefaces; a run whose
  // font name is never set gets no link.
  if (link_ == 0) return;
  if (auto click = properties_->AddHlinkClick()) {
    click->SetId(static_cast<int64_t>(link_));
    if (!action_.empty()) click->SetAction(action_);
  }
}

void CPptxRunFormat::SetSpacing(int32_t spacing) {
  if (properties_) properties_->SetSpc(spacing);
}

void CPptxRunFormat::SetFontSize(int32_t size) {
  if (!properties_) return;
  // The unsigned reading turns a negative size into a huge one, so -1 ends at 400000, while 50 is
  // raised to 100 and 1200 stays.
  uint32_t clamped = std::clamp(static_cast<uint32_t>(size), kMinFontSize, kMaxFontSize);
  properties_->SetSz(static_cast<int32_t>(clamped));
}

void CPptxRunFormat::SetBaselineShift(int32_t shift) {
  if (!properties_ || shift == 0) return;
  const uint32_t size = properties_->GetSz();
  // The shift is a share of the font size, so without a size there is nothing to divide by and no
  // baseline is written.
  if (size == 0) return;
  // A shift of 300 at size 1200 gives 25000, a quarter of the size; -300 gives -25000.
  const double share = static_cast<double>(shift) / size * 100000.0;
  properties_->SetBaseline(static_cast<int32_t>(std::clamp(std::lround(share), -1000000L, 1000000L)));
}

void CPptxRunFormat::SetUnderline(int32_t kind) {
  if (properties_ && kind) properties_->SetU(dml::TextUnderlineType::kSng);
}

void CPptxRunFormat::SetShadow(int32_t on) {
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

// --- CPptxRun

CPptxRun::CPptxRun(std::shared_ptr<dml::CTextRun> run) : run_(std::move(run)) {}

std::shared_ptr<IRunProperties> CPptxRun::NewProperties() {
  if (!run_ || !run_->GetNode()) return nullptr;
  // The schema wants the properties ahead of the text, which may already have been set, so they
  // are inserted before it.
  XmlNodeRecord* element = run_->AddChildBefore(run_->FindChild("a:t"), "a:rPr", true);
  if (!element) return nullptr;
  auto properties = std::make_shared<dml::CTextCharacterProperties>(run_->GetDocument(), element);
  // The format takes copies of the link and action, so changing them on the run later does not
  // reach a format already handed out.
  format_ = std::make_shared<CPptxRunFormat>(std::move(properties), link_, action_);
  return format_;
}

void CPptxRun::SetText(const std::wstring& text, int32_t keepSpaces) {
  // The text is kept even without a run element, so GetText answers with the trimmed form either
  // way.
  text_ = text;
  if (!keepSpaces) TrimSpaces(text_);
  if (run_) run_->SetText(text_);
}
