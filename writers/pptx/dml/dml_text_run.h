#pragma once

// CDmlTextRun: one DrawingML run ("a:r") as the page export fills it, for
// every Office writer that writes DrawingML text: its text, and its
// character properties (CDmlRunFormat) with the link and languages the
// writer set on the run.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/pptx/dml/dml_run_format.h"

namespace dml {
class CTextRun;
}  // namespace dml

class CDmlTextRun : public IWriterRun {
 public:
  explicit CDmlTextRun(std::shared_ptr<dml::CTextRun> run);

  // A new "a:rPr" (replacing an earlier one, placed before the text) with
  // the run's settings; empty without a run.
  std::shared_ptr<IRunProperties> NewProperties() override;
  // Keeps the text, without its leading and trailing spaces (U+0020) when
  // `keepSpaces` is 0, and writes it as the run's "a:t".
  void SetText(const std::wstring& text, int32_t keepSpaces) override;

  const std::wstring& GetText() const { return text_; }
  // The properties made last; null before the first.
  std::shared_ptr<CDmlRunFormat> GetFormat() const { return format_; }
  // The link the formats made afterwards carry: a relationship number (0
  // for none) and an action (empty for none).
  void SetHyperlinkRelationship(uint64_t link) { settings_.link = link; }
  void SetAction(std::string action) { settings_.action = std::move(action); }
  uint64_t GetHyperlinkRelationship() const { return settings_.link; }
  // The language and alternative language the formats made afterwards
  // declare; none until set.
  void SetLanguages(std::string language, std::string altLanguage);

 private:
  DmlRunSettings settings_;
  std::shared_ptr<dml::CTextRun> run_;
  std::shared_ptr<CDmlRunFormat> format_;
  std::wstring text_;
};
