#pragma once

// CPdfComboBoxField and CPdfListBoxField: the choice kinds. Index checks
// count the options of Opt at the time of the call.

#include "hostapi/annot/pdf_field.h"

// The operations both kinds share.
int32_t ChoiceOptionCount(const CPdfFieldCore& core);
int32_t GetChoiceDefaultIndex(const CPdfFieldCore& core);
bool SetChoiceDefaultIndex(const CPdfFieldCore& core, int32_t index);
// The options of Opt as a list; Opt replaced by a list's options (nothing
// changed when an element is null).
IPdfFieldOptionList* GetChoiceOptions(const CPdfFieldCore& core);
bool SetChoiceOptions(const CPdfFieldCore& core, IPdfFieldOptionList* options);

// The slots both choice kinds answer alike: the options, the default
// selection, and the Sort and CommitOnSelChange flags.
template <class Interface, int32_t Code>
class CPdfChoiceField : public CPdfField<Interface, Code> {
 public:
  using CPdfField<Interface, Code>::CPdfField;

  IPdfFieldOptionList* GetOptions() override { return GetChoiceOptions(this->Core()); }
  bool SetOptions(IPdfFieldOptionList* options) override { return SetChoiceOptions(this->Core(), options); }
  int32_t GetDefaultSelectedIndex() override { return GetChoiceDefaultIndex(this->Core()); }
  bool SetDefaultSelectedIndex(int32_t index) override { return SetChoiceDefaultIndex(this->Core(), index); }
  bool IsSorted() override { return this->Core().ReadKindFlag(0x80000, false); }
  bool SetSorted(bool value) override { return this->Core().WriteKindFlag(0x80000, false, value); }
  bool IsCommitOnSelChange() override { return this->Core().ReadKindFlag(0x4000000, false); }
  bool SetCommitOnSelChange(bool value) override { return this->Core().WriteKindFlag(0x4000000, false, value); }

 protected:
  ~CPdfChoiceField() override = default;
};

class CPdfComboBoxField final : public CPdfChoiceField<IPdfComboBoxField, kPdfFieldComboBox> {
 public:
  using CPdfChoiceField::CPdfChoiceField;

  int32_t GetSelectedIndex() override;
  bool SetSelectedIndex(int32_t index) override;
  bool IsEditable() override { return Core().ReadKindFlag(0x40000, false); }
  bool SetEditable(bool value) override { return Core().WriteKindFlag(0x40000, false, value); }
  bool IsSpellChecked() override { return Core().ReadKindFlag(0x400000, true); }
  bool SetSpellChecked(bool value) override { return Core().WriteKindFlag(0x400000, true, value); }
};

class CPdfListBoxField final : public CPdfChoiceField<IPdfListBoxField, kPdfFieldListBox> {
 public:
  using CPdfChoiceField::CPdfChoiceField;

  int32_t GetTopIndex() override;
  bool SetTopIndex(int32_t index) override;
  IPdfFieldIntegerList* GetSelectedIndices() override;
  bool SetSelectedIndices(IPdfFieldIntegerList* indices) override;
  bool IsMultiSelect() override { return Core().ReadKindFlag(0x200000, false); }
  bool SetMultiSelect(bool value) override { return Core().WriteKindFlag(0x200000, false, value); }
};
