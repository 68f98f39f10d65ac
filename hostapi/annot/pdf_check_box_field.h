#pragma once

// CPdfCheckBoxField: a check box field. It cannot tell whether it may be
// toggled off: both toggle operations answer 0x80131515.

#include "hostapi/annot/pdf_button_field.h"

class CPdfCheckBoxField final : public CPdfField<IPdfCheckBoxField, kPdfFieldCheckBox> {
 public:
  using CPdfField::CPdfField;

  bool CanToggleOff() override;
  bool SetCanToggleOff(bool canToggleOff) override;
  bool SetControlChecked(int32_t index, bool checked) override {
    return SetFieldControlChecked(Core(), index, checked);
  }
  bool SetDefaultCheckedControl(int32_t index) override { return SetFieldDefaultCheckedControl(Core(), index); }
};
