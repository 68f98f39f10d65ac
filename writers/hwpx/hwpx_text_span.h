#pragma once

// CHwpxTextSpan: one run (hp:run) of a paragraph, made with the span; the
// first run of a page also gets the page's start (ApplyFirstRunRule). Its text goes into hp:t elements and the preview text.

#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/hwpx/owpml/p.h"
#include "writers/hwpx/owpml/run.h"

namespace hwpx {

class CHwpxLayoutTarget;
class CHwpxPackage;

class CHwpxTextSpan : public IWriterRun {
 public:
  // `cellText`: where a cell's preview text gathers (null: the package's
  // preview).
  CHwpxTextSpan(std::shared_ptr<CHwpxLayoutTarget> target, const owpml::CP& paragraph,
                std::shared_ptr<std::wstring> cellText = nullptr);

  std::shared_ptr<IRunProperties> NewProperties() override;
  void SetText(const std::wstring& text, int32_t) override { AddText(text); }
  // charPrIDRef becomes the newest character property; then one hp:t.
  void AddText(const std::wstring& text);

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::shared_ptr<CHwpxPackage> package_;
  owpml::CRun run_;
  std::shared_ptr<std::wstring> cellText_;
};

// Starts the open page in `run` of `paragraph` when that paragraph is one
// of the section's (`inSection`; CHwpxPackage::StartPageIn); else gives
// `run` hp:secPr (a Letter page) and hp:ctrl when it is the document's
// first run.
void ApplyFirstRunRule(CHwpxPackage& package, const owpml::CP& paragraph, owpml::CRun& run, bool inSection = true);

}  // namespace hwpx
