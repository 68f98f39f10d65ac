/*
 * Translates the export's run calls into attributes and children of one DrawingML run. CDmlTextRun
 * makes the properties element and writes the text, and the CDmlRunProperties it returns writes
 * the formatting. A link number is copied from the run when the properties are made and written
 * out only by SetFontName, so it has to be set before those calls to take effect.
 */
#include "writers/docx/dml_text_run.h"

#include <algorithm>
#include <utility>

#include "writers/ooxml/text_helpers.h"
#include "writers/ooxml/xml_text.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"

namespace {
constexpr int32_t kMinimumSize = 100;
constexpr int32_t kMaximumSize = 400000;
}  // namespace

CDmlRunProperties::CDmlRunProperties(std::shared_ptr<dml::CTextCharacterProperties> properties,
                                     uint64_t link)
    : properties_(std::move(properties)), link_(link) {
  // Without a node the initial values are skipped, and the object can still be returned to a
  // caller.
  if (!properties_ || !properties_->GetNode()) return;
  properties_->SetLang("en-US");
  properties_->SetAltLang("zh-CN");
  properties_->SetDirty(false);
  properties_->AddSolidFill();
}

void CDmlRunProperties::SetBold(int32_t on) {
  if (properties_) properties_->SetB(on != 0);
}

void CDmlRunProperties::SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) {
  if (!properties_) return;
  auto fill = properties_->AddSolidFill();
  if (!fill) return;
  // Any nonzero kind discards the given colour: kind 1 with 255, 0, 0 still writes black.
  if (kind != 0) red = green = blue = 0;
  fill->AddSrgbClr(red, green, blue);
}

void CDmlRunProperties::SetItalic(int32_t on) {
  if (properties_) properties_->SetI(on != 0);
}

void CDmlRunProperties::SetFontName(const std::wstring& name) {
  if (!properties_ || !properties_->GetNode()) return;
  std::string typeface = WideToXmlUtf8(name);
  // One name goes to all three slots, so text in any script asks for the same typeface.
  for (auto font : {properties_->AddLatin(), properties_->AddEa(), properties_->AddCs()}) {
    if (font) font->SetTypeface(typeface);
  }
  if (link_ != 0) {
    if (auto click = properties_->AddHlinkClick()) click->SetId(static_cast<int64_t>(link_));
  }
}

void CDmlRunProperties::SetSpacing(int32_t spacing) {
  if (properties_) properties_->SetSpc(spacing);
}

void CDmlRunProperties::SetFontSize(int32_t size) {
  // A size of 50 becomes 100, while 1100 (11 points) passes unchanged.
  if (properties_) properties_->SetSz(std::clamp(size, kMinimumSize, kMaximumSize));
}

void CDmlRunProperties::SetUnderline(int32_t kind) {
  // Every nonzero kind becomes a single underline. Zero writes nothing, so it does not remove an
  // underline set earlier.
  if (properties_ && kind != 0) properties_->SetU(dml::TextUnderlineType::kSng);
}

CDmlTextRun::CDmlTextRun(std::shared_ptr<dml::CTextRun> run) : run_(std::move(run)) {}

std::shared_ptr<IRunProperties> CDmlTextRun::NewProperties() {
  if (!run_ || !run_->GetNode()) return nullptr;
  auto rPr = run_->AddRPr();
  // The properties precede the text in a run, whichever came first.
  if (XmlNodeRecord* text = run_->FindChild("a:t"); text && rPr) {
    run_->InsertChildBefore(text, rPr->GetNode());
  }
  // The run keeps a share of the object, so GetProperties returns the same one the caller is
  // filling.
  properties_ = std::make_shared<CDmlRunProperties>(rPr, link_);
  return properties_;
}

void CDmlTextRun::SetText(const std::wstring& text, int32_t keepSpaces) {
  text_ = text;
  // Trimming changes the kept copy, so GetText returns the trimmed text even when there is no run
  // to write to.
  if (!keepSpaces) TrimSpaces(text_);
  if (run_ && run_->GetNode()) run_->SetText(text_);
}
