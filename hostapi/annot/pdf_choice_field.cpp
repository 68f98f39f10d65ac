/*
 * Moves the options and selections of choice fields between the host's list objects and the field
 * record. The setters check their whole input first and write the record last, so a refused call
 * leaves the field as it was. Indices are held against a count that ChoiceOptionCount takes
 * afresh, and every caller tests HasFormAndField before asking for it. Lists from the host are
 * walked through their enumerator, with a cap on the number of steps.
 */
#include "hostapi/annot/pdf_choice_field.h"

#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field_option.h"
#include "hostapi/annot/pdf_field_option.h"
#include "pdf/annot/engine/form_field_record.h"
#include "hostapi/base/pdf_api_limits.h"
#include "api/std_wide_string.h"

namespace {

bool Refuse(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

}  // namespace

// Collects all the options just to count them, and uses Field() unchecked: call it only after
// HasFormAndField has answered true.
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
  // -1 is allowed besides the real indices: with three options -1 to 2 pass and 3 is refused.
  if (index < -1 || index >= ChoiceOptionCount(core)) return Refuse(PdfErrorCode::kInvalidArgument);
  core.Field()->SetDefaultSelectedIndex(index);
  return true;
}

IPdfFieldOptionList* GetChoiceOptions(const CPdfFieldCore& core) {
  if (!core.HasFormAndField()) return nullptr;
  std::vector<CFormFieldRecord::FieldOption> options;
  core.Field()->CollectFieldOptions(&options);
  std::vector<IPdfFieldOption*> made;
  for (const CFormFieldRecord::FieldOption& option : options) {
    IPdfFieldOption* item = NewFieldOption(option.label.AsView(), option.value.AsView());
    if (!item) {
      // The items made so far are held only by this vector until the list receives it, so a
      // failure halfway has to release them here.
      for (IPdfFieldOption* done : made) done->Release();
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return nullptr;
    }
    made.push_back(item);
  }
  IPdfFieldOptionList* list = NewFieldOptionList(std::move(made));
  if (!list) SetPdfLastError(PdfErrorCode::kNullOutPointer);
  return list;
}

bool SetChoiceOptions(const CPdfFieldCore& core, IPdfFieldOptionList* options) {
  if (!core.HasFormAndField()) return false;
  if (!options) return Refuse(PdfErrorCode::kNullOutPointer);
  IPdfFieldOptionEnumerator* walk = options->CreateEnumerator();
  if (!walk) return Refuse(PdfErrorCode::kNullOutPointer);
  std::vector<CFormFieldRecord::FieldOption> records;
  bool complete = true;
  // The cap ends a walk whose MoveNext never turns false. Exactly kMaxListItems elements pass; one
  // more leaves `option` null and refuses the list, just as a null element does.
  for (uint64_t steps = 0; walk->MoveNext(); ++steps) {
    IPdfFieldOption* option = steps < pdf_api_limits::kMaxListItems ? walk->GetCurrent() : nullptr;
    if (!option) {
      complete = false;
      break;
    }
    IPdfWideString* label = option->GetLabel();
    IPdfWideString* value = option->GetValue();
    records.push_back({CPdfiumWideString(ReadWideArgument(label)), CPdfiumWideString(ReadWideArgument(value))});
    if (label) label->Release();
    if (value) value->Release();
    option->Release();
  }
  walk->Release();
  if (!complete) return Refuse(PdfErrorCode::kNullOutPointer);
  // Calls on the host's objects during the walk may have left a code of their own, so it is
  // cleared before the field is written.
  SetPdfLastError(PdfErrorCode::kSuccess);
  core.Field()->SetFieldOptions(records);
  return true;
}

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

// Unlike the selected index, the top index has no -1. A list box without options refuses every
// index, 0 included.
bool CPdfListBoxField::SetTopIndex(int32_t index) {
  if (!Core().HasFormAndField()) return false;
  if (index < 0 || index >= ChoiceOptionCount(Core())) return Refuse(PdfErrorCode::kInvalidArgument);
  Core().Field()->SetTopIndex(index);
  return true;
}

IPdfFieldIntegerList* CPdfListBoxField::GetSelectedIndices() {
  if (!Core().HasFormAndField()) return nullptr;
  const std::vector<int> selected = Core().Field()->GetSelectedIndices();
  IPdfFieldIntegerList* list = NewFieldIntegerList(std::vector<int32_t>(selected.begin(), selected.end()));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

bool CPdfListBoxField::SetSelectedIndices(IPdfFieldIntegerList* indices) {
  if (!Core().HasFormAndField()) return false;
  if (!indices) return Refuse(PdfErrorCode::kNullOutPointer);
  IPdfFieldIntegerEnumerator* walk = indices->CreateEnumerator();
  if (!walk) return Refuse(PdfErrorCode::kNullOutPointer);
  const int32_t count = ChoiceOptionCount(Core());
  std::vector<int> chosen;
  bool valid = true;
  for (uint64_t steps = 0; walk->MoveNext(); ++steps) {
    const int32_t index = walk->GetCurrent();
    // One bad index refuses the whole list. -1 is accepted but adds nothing: with four options
    // {-1, 2, 0} selects {2, 0}, {-1} passes on an empty selection, and {4} is refused.
    if (steps >= pdf_api_limits::kMaxListItems || index < -1 || index >= count) {
      valid = false;
      break;
    }
    if (index >= 0) chosen.push_back(index);
  }
  walk->Release();
  if (!valid) return Refuse(PdfErrorCode::kInvalidArgument);
  SetPdfLastError(PdfErrorCode::kSuccess);
  Core().Field()->SetSelectedIndices(chosen);
  return true;
}
