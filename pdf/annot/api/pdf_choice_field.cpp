#include "pdf/annot/api/pdf_choice_field.h"

#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/form_field_record.h"

namespace {

bool Refuse(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

}  // namespace

int32_t ChoiceOptionCount(const CPdfFieldCore& core) {
  std::vector<CFormFieldRecord::FieldOption> options;
  core.Field()->CollectFieldOptions(&options);
  return static_cast<int32_t>(options.size());
}

int32_t GetChoiceDefaultIndex(const CPdfFieldCore& core) {
  if (!core.HasFormAndField()) return -1;
  return core.Field()->GetDefaultSelectedIndex();
}

bool SetChoiceDefaultIndex(const CPdfFieldCore& core, int32_t index) {
  if (!core.HasFormAndField()) return false;
  if (index < -1 || index >= ChoiceOptionCount(core)) return Refuse(PdfErrorCode::kInvalidArgument);
  core.Field()->SetDefaultSelectedIndex(index);
  return true;
}

IPdfFieldOptionList* ChoiceOptionsNotBuilt() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

bool ChoiceOptionsNotSet() { return Refuse(PdfErrorCode::kNotImplemented); }

int32_t CPdfComboBoxField::GetSelectedIndex() {
  if (!Core().HasFormAndField()) return -1;
  return Core().Field()->GetSelectedIndex();
}

bool CPdfComboBoxField::SetSelectedIndex(int32_t index) {
  if (!Core().HasFormAndField()) return false;
  if (index < -1 || index >= ChoiceOptionCount(Core())) return Refuse(PdfErrorCode::kInvalidArgument);
  Core().Field()->SetSelectedIndex(index);
  return true;
}

int32_t CPdfListBoxField::GetTopIndex() {
  if (!Core().HasFormAndField()) return 0;
  return Core().Field()->GetTopIndex();
}

bool CPdfListBoxField::SetTopIndex(int32_t index) {
  if (!Core().HasFormAndField()) return false;
  if (index < 0 || index >= ChoiceOptionCount(Core())) return Refuse(PdfErrorCode::kInvalidArgument);
  Core().Field()->SetTopIndex(index);
  return true;
}

IPdfIntegerList* CPdfListBoxField::GetSelectedIndices() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

bool CPdfListBoxField::SetSelectedIndices(IPdfIntegerList*) { return Refuse(PdfErrorCode::kNotImplemented); }
