#pragma once

// CFormFieldRecord: one terminal form field: the platform field with one
// control record per widget, and the control records taken out of it
// (detached) that can come back. Accessors read inherited attributes
// through the platform field; without one they answer 0, false or empty
// and setters do nothing. No operation regenerates appearances.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_wide_string.h"

class CFormControlRecord;
class CFormModel;
class CPdfiumDictionary;
class CPdfiumFormField;

class CFormFieldRecord : public std::enable_shared_from_this<CFormFieldRecord> {
 public:
  using ControlList = std::vector<std::shared_ptr<CFormControlRecord>>;

  // A record over `field` with a control record per widget; null for a
  // null field.
  static std::shared_ptr<CFormFieldRecord> CreateFieldRecord(CPdfiumFormField* field);

  explicit CFormFieldRecord(CPdfiumFormField* field) : field_(field) {}
  CFormFieldRecord(const CFormFieldRecord&) = delete;
  CFormFieldRecord& operator=(const CFormFieldRecord&) = delete;

  CPdfiumFormField* GetPlatformField() const { return field_; }
  CPdfiumDictionary* GetFieldDict() const;

  uint32_t GetFieldObjNum() const;
  // The public type code: 1 push button, 2 check box, 3 radio button,
  // 4 combo box, 5 list box, 6 text, 7 signature; 0 none.
  int GetFieldType() const;
  CPdfiumWideString GetFieldFullName() const;
  CPdfiumWideString GetFieldAlternateName() const;
  void SetFieldAlternateName(const CPdfiumWideString& name);
  CPdfiumWideString GetFieldMappingName() const;
  void SetFieldMappingName(const CPdfiumWideString& name);

  uint32_t GetFieldFlags() const;
  bool HasFieldFlag(uint32_t mask) const { return (GetFieldFlags() & mask) != 0; }
  // Writes the inherited flags with `mask` set or cleared into the field's
  // own dictionary.
  void SetFieldFlag(uint32_t mask, bool set);
  bool IsFieldReadOnly() const;
  void SetFieldReadOnly(bool readOnly);
  bool IsFieldRequired() const;
  void SetFieldRequired(bool required);
  bool IsFieldExportable() const;
  void SetFieldExportable(bool exportable);

  // AA of the field dictionary, or null when it has none (a read never
  // adds one; callers that set an action create it).
  CPdfiumDictionary* GetFieldAdditionalActions() const;

  CPdfiumWideString GetFieldValue() const;
  void SetFieldValue(const CPdfiumWideString& value);
  CPdfiumWideString GetFieldDefaultValue() const;
  void SetFieldDefaultValue(const CPdfiumWideString& value);
  // RV (the rich-text value) as text, from a string or a stream; empty
  // when absent.
  CPdfiumWideString GetRichValue() const;
  // Writes RV: a PDF text string, or an indirect stream of that encoding
  // when it is longer than 64 bytes; marks the form changed. False without
  // a field.
  bool SetRichValue(const CPdfiumWideString& text);
  // DS, read and written as a PDF text string.
  CPdfiumWideString GetFieldDefaultStyle() const;
  void SetFieldDefaultStyle(const CPdfiumWideString& style);
  // Puts the field back to its default; a signature field loses V and AP.
  bool ResetField();

  // Choices.
  std::vector<int> GetSelectedIndices() const;
  void SetSelectedIndices(const std::vector<int>& indices);
  // Buttons: checks or unchecks the control at `index`; true when nothing
  // needs to change.
  bool SetControlChecked(int index, bool checked);
  // Makes the control at `index` the default (DV its on-state); -1 removes
  // DV.
  bool SetDefaultCheckedControl(int index);

  // Text: MaxLen (0 removes it).
  int GetMaxLength() const;
  void SetMaxLength(int maxLength);
  // List boxes: TI (0 removes it).
  int GetTopIndex() const;
  void SetTopIndex(int index);
  // Choices: the options as {label, export value}; replacing them all.
  struct FieldOption {
    CPdfiumWideString label;
    CPdfiumWideString value;
  };
  void CollectFieldOptions(std::vector<FieldOption>* out) const;
  void SetFieldOptions(const std::vector<FieldOption>& options);
  // The option whose export value is DV; -1 when none. -1 removes DV.
  int GetDefaultSelectedIndex() const;
  void SetDefaultSelectedIndex(int index);
  // Combo boxes: the first selected option; -1 removes V and I.
  int GetSelectedIndex() const;
  void SetSelectedIndex(int index);

  // Controls.
  ControlList& GetFieldControls() { return controls_; }
  const ControlList& GetDetachedControls() const { return detached_; }
  bool RebuildFieldControls();
  // Takes `field` (when it is another one) and re-binds the control records
  // to its controls in order, or rebuilds them when the counts differ.
  void RebindFieldRecord(CPdfiumFormField* field);
  void RefreshFieldControls();
  // After the platform made its fields again: takes `field` (null when
  // the dictionary is no field any more) and builds the controls anew.
  void ResetPlatformField(CPdfiumFormField* field);
  std::shared_ptr<CFormControlRecord> FindControlOfWidget(const CPdfiumDictionary* widget);
  std::shared_ptr<CFormControlRecord> FindDetachedControl(const CPdfiumDictionary* widget) const;
  std::shared_ptr<CFormControlRecord> FindDetachedControl(uint32_t widgetObjNum) const;
  bool HoldsControl(const CFormControlRecord* control) const;
  bool RemoveControl(const std::shared_ptr<CFormControlRecord>& control);
  bool AttachControl(const std::shared_ptr<CFormControlRecord>& control, CFormModel* model);
  bool DetachControl(const std::shared_ptr<CFormControlRecord>& control, CFormModel* model);

 private:
  CPdfiumFormField* field_;
  ControlList controls_;
  ControlList detached_;
};
