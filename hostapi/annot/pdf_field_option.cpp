/*
 * Holds the two texts of a choice option and builds the lists that field calls hand out. The lists
 * are instances of one item list template; those of options, controls and integers share one list
 * id, while the list of wide strings has its own. Lists of objects own a reference on each
 * element, so their makers have a release path for failure.
 */
#include "hostapi/annot/pdf_field_option.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_field_control.h"
#include "hostapi/annot/pdf_item_list.h"
#include "api/std_wide_string.h"

namespace {

using OptionList = CPdfItemList<IPdfFieldOptionList, IPdfFieldOptionEnumerator, IPdfFieldOption*,
                                kPdfFieldItemListId>;
using ControlList = CPdfItemList<IPdfFieldControlList, IPdfFieldControlEnumerator, IPdfFieldControl*,
                                 kPdfFieldItemListId>;
using IntegerList = CPdfItemList<IPdfFieldIntegerList, IPdfFieldIntegerEnumerator, int32_t, kPdfFieldItemListId>;
using WideStringList = CPdfItemList<IPdfWideStringList, IPdfWideStringEnumerator, IPdfWideString*,
                                    kPdfWideStringListId>;

// Gives back the references that a list would have taken over; null elements are allowed and
// skipped.
template <class Element>
void ReleaseAll(const std::vector<Element>& elements) {
  for (Element element : elements) {
    if (element) element->Release();
  }
}

}  // namespace

IPdfWideString* CPdfFieldOption::GetValue() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(value_);
}

// Replaces the stored text of this option object only; nothing here writes to a form field.
bool CPdfFieldOption::SetValue(IPdfWideString* value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  value_ = ReadWideArgument(value);
  return true;
}

IPdfWideString* CPdfFieldOption::GetLabel() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(label_);
}

bool CPdfFieldOption::SetLabel(IPdfWideString* label) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  label_ = ReadWideArgument(label);
  return true;
}

// The label comes first. Both parameters have the same type, so swapped arguments would compile
// unnoticed.
IPdfFieldOption* NewFieldOption(std::wstring_view label, std::wstring_view value) {
  auto* option = new (std::nothrow) CPdfFieldOption(label, value);
  if (!option) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return option;
}

IPdfFieldOptionList* NewFieldOptionList(std::vector<IPdfFieldOption*> options) {
  // The vector is passed without a move, so `options` still holds the pointers when the allocation
  // fails and they must be released. The other two object lists rely on the same.
  auto* list = new (std::nothrow) OptionList(options);
  if (!list) ReleaseAll(options);
  return list;
}

// The caller gives up its references whether or not this succeeds, and must not release the
// controls after a null result.
IPdfFieldControlList* NewFieldControlList(std::vector<IPdfFieldControl*> controls) {
  auto* list = new (std::nothrow) ControlList(controls);
  if (!list) ReleaseAll(controls);
  return list;
}

// Plain numbers carry no references, so the vector can be moved and a failure needs no clean-up.
IPdfFieldIntegerList* NewFieldIntegerList(std::vector<int32_t> values) {
  return new (std::nothrow) IntegerList(std::move(values));
}

IPdfWideStringList* NewWideStringList(std::vector<IPdfWideString*> texts) {
  auto* list = new (std::nothrow) WideStringList(texts);
  if (!list) ReleaseAll(texts);
  return list;
}
