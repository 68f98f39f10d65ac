#pragma once

// CPdfFieldOption: the label and export value of one choice-field option,
// both copies; and the makers of the field item lists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_field_option.h"

class CPdfFieldOption final : public CPdfRefCounted<IPdfFieldOption> {
 public:
  CPdfFieldOption(std::wstring_view label, std::wstring_view value) : label_(label), value_(value) {}

  IPdfWideString* GetValue() override;
  bool SetValue(IPdfWideString* value) override;
  IPdfWideString* GetLabel() override;
  bool SetLabel(IPdfWideString* label) override;

 private:
  ~CPdfFieldOption() override = default;

  std::wstring label_;
  std::wstring value_;
};

// A new option; null (0x8007000e) when it cannot be allocated.
IPdfFieldOption* NewFieldOption(std::wstring_view label, std::wstring_view value);

// New snapshot lists. The object lists take over the reference of each
// element (null elements are left out); when a list cannot be allocated it
// releases them and gives null. No list maker touches the last error.
IPdfFieldOptionList* NewFieldOptionList(std::vector<IPdfFieldOption*> options);
IPdfFieldControlList* NewFieldControlList(std::vector<IPdfFieldControl*> controls);
IPdfFieldIntegerList* NewFieldIntegerList(std::vector<int32_t> values);
IPdfWideStringList* NewWideStringList(std::vector<IPdfWideString*> texts);
