#pragma once

// CPdfButtonField: check boxes and radio buttons: checking a control by
// index and choosing the default control. The check box cannot tell
// whether it may be toggled off (0x80131515); the radio button reads
// NoToggleToOff and RadiosInUnison.

#include "pdf/annot/api/pdf_field.h"

// The control-index operations both kinds share.
bool SetFieldControlChecked(const CPdfFieldCore& core, int32_t index, bool checked);
bool SetFieldDefaultCheckedControl(const CPdfFieldCore& core, int32_t index);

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
