/*
 * Adds text runs to a paragraph and decides which run carries the page or document start. The
 * constructor adds the run and applies that rule at once, before any text exists. Later text goes
 * into the run and into one preview destination: the cell's string if given, else the package
 * preview.
 */
#include "writers/hwpx/hwpx_text_span.h"

#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_run.h"

namespace hwpx {

void ApplyFirstRunRule(CHwpxPackage& package, const owpml::CP& paragraph, owpml::CRun& run, bool inSection) {
  if (!run.IsValid()) return;
  // A run in a cell skips this branch, leaving the page start to a run of a section paragraph.
  if (inSection && package.IsPageOpen()) {
    package.StartPageIn(paragraph, run);
    return;
  }
  // Both flags live in the package and are tested separately, so later runs passing here add
  // neither element again.
  if (!package.GetSectionPropertiesFlag()) {
    run.AddSecPr();
    package.SetSectionPropertiesFlag(1);
  }
  if (!package.GetColumnPropertiesFlag()) {
    run.AddCtrl();
    package.SetColumnPropertiesFlag(1);
  }
}

CHwpxTextSpan::CHwpxTextSpan(std::shared_ptr<CHwpxLayoutTarget> target, const owpml::CP& paragraph,
                             std::shared_ptr<std::wstring> cellText)
    : target_(std::move(target)),
      package_(target_ ? target_->GetPackage() : nullptr),
      run_(paragraph.AddRun()),
      cellText_(std::move(cellText)) {
  if (package_) ApplyFirstRunRule(*package_, paragraph, run_, !cellText_);
}

std::shared_ptr<IRunProperties> CHwpxTextSpan::NewProperties() {
  if (!target_) return nullptr;
  return std::make_shared<CHwpxRun>(target_, run_);
}

void CHwpxTextSpan::AddText(const std::wstring& text) {
  if (!run_.IsValid() || !target_) return;
  // The counter is read at this moment, so character properties must be committed before the text
  // they apply to is added.
  run_.SetCharPrIDRef(static_cast<int32_t>(target_->GetCharPropertyCounter()));
  owpml::CT element = run_.AddT();
  if (!element.IsValid()) return;
  element.SetText(text);
  if (cellText_)
    *cellText_ += text;
  else if (package_ && package_->GetPreviewText())
    package_->GetPreviewText()->AppendText(text);
}

}  // namespace hwpx
