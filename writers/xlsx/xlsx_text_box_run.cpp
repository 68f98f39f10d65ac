/*
 * Forwards a sheet text box's run calls to a DrawingML run and wraps the properties it hands back;
 * without a run, added text is dropped.
 */
#include "writers/xlsx/xlsx_text_box_run.h"

#include "writers/pptx/dml/dml_text_run.h"
#include "writers/xlsx/xlsx_text_box_run_properties.h"

std::shared_ptr<ISheetRunProperties> CXlsxTextBoxRun::NewRunProperties() {
  std::shared_ptr<IRunProperties> properties = run_ ? run_->NewProperties() : nullptr;
  if (!properties) return nullptr;
  return std::make_shared<CXlsxTextBoxRunProperties>(std::move(properties));
}

void CXlsxTextBoxRun::AddText(const std::wstring& text, uint8_t flag) {
  if (run_) run_->SetText(text, flag);
}
