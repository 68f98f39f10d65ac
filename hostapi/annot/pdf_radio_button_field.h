#pragma once

// CPdfRadioButtonField: a radio button field, reading and writing
// NoToggleToOff and RadiosInUnison.

#include "hostapi/annot/pdf_button_field.h"

class CPdfRadioButtonField final : public CPdfField<IPdfRadioButtonField, kPdfFieldRadioButton> {
 public:
  using CPdfField::CPdfField;

  bool CanToggleOff() override { return Core().ReadKindFlag(0x4000, true); }
  bool SetCanToggleOff(bool value) override { return Core().WriteKindFlag(0x4000, true, value); }
  bool IsRadiosInUnison() override { return Core().ReadKindFlag(0x2000000, false); }
  bool SetRadiosInUnison(bool value) override { return Core().WriteKindFlag(0x2000000, false, value); }
  bool SetControlChecked(int32_t index, bool checked) override {
    return SetFieldControlChecked(Core(), index, checked);
  }
  bool SetDefaultCheckedControl(int32_t index) override { return SetFieldDefaultCheckedControl(Core(), index); }
};
