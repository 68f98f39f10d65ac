/*
 * Checks a control index against the field's current number of controls before the field record
 * gets the change.
 */
#include "hostapi/annot/pdf_button_field.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/form_field_record.h"

namespace {

// `lowest` is the smallest index let through. With two controls, 0 admits 0 and 1, while -1 admits
// -1 as well; on a field without controls -1 is then the one index that passes.
bool IndexInControls(const CPdfFieldCore& core, int32_t index, int32_t lowest) {
  if (!core.HasFormAndField()) return false;
  const auto count = static_cast<int64_t>(core.Field()->GetFieldControls().size());
  if (index < lowest || index >= count) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  return true;
}

}  // namespace

bool SetFieldControlChecked(const CPdfFieldCore& core, int32_t index, bool checked) {
  if (!IndexInControls(core, index, 0)) return false;
  return core.Field()->SetControlChecked(index, checked);
}

bool SetFieldDefaultCheckedControl(const CPdfFieldCore& core, int32_t index) {
  if (!IndexInControls(core, index, -1)) return false;
  return core.Field()->SetDefaultCheckedControl(index);
}
