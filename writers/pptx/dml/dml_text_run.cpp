/*
 * Fills one run with its text and character properties. Each format takes a copy of the settings
 * as it is made, so link, action and languages have to be set before NewProperties.
 */
#include "writers/pptx/dml/dml_text_run.h"

#include <utility>

#include "writers/ooxml/text_helpers.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"

CDmlTextRun::CDmlTextRun(std::shared_ptr<dml::CTextRun> run) : run_(std::move(run)) {}

std::shared_ptr<IRunProperties> CDmlTextRun::NewProperties() {
  if (!run_ || !run_->GetNode()) return nullptr;
  // The schema wants the properties ahead of the text, also when SetText ran first.
  XmlNodeRecord* element = run_->AddChildBefore(run_->FindChild("a:t"), "a:rPr", true);
  if (!element) return nullptr;
  auto properties = std::make_shared<dml::CTextCharacterProperties>(run_->GetDocument(), element);
  format_ = std::make_shared<CDmlRunFormat>(std::move(properties), settings_);
  return format_;
}

void CDmlTextRun::SetText(const std::wstring& text, int32_t keepSpaces) {
  // The trimmed copy is kept, so GetText answers what was written.
  text_ = text;
  if (!keepSpaces) TrimSpaces(text_);
  if (run_) run_->SetText(text_);
}

void CDmlTextRun::SetLanguages(std::string language, std::string altLanguage) {
  settings_.language = std::move(language);
  settings_.altLanguage = std::move(altLanguage);
}
