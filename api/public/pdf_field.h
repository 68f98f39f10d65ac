#pragma once

// The form field objects: one interface shared by the seven field kinds
// and each kind's own operations behind it. A host tells the kind by
// GetFieldType (PdfFieldType); every kind answers the same interface id.
// Every operation clears the last error first. Text arguments and results
// are wide strings. Hosts call the operations by position, so the slot
// order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfAction;
class IPdfFieldControlList;
class IPdfFieldOptionList;
class IPdfFieldIntegerList;
class IPdfSignature;
class IPdfSignatureFieldLock;
class IPdfWideStringList;

// What GetFieldType answers.
enum PdfFieldType : int32_t {
  kPdfFieldPushButton = 1,
  kPdfFieldCheckBox = 2,
  kPdfFieldRadioButton = 3,
  kPdfFieldComboBox = 4,
  kPdfFieldListBox = 5,
  kPdfFieldText = 6,  // also rich-text and file-select fields
  kPdfFieldSignature = 7,
};

// The id every field object answers.
inline constexpr PdfInterfaceId kPdfFieldInterfaceId = {
    0xD4BFD646, 0x5FB5, 0x45EE, {0xAA, 0x32, 0x61, 0xF8, 0x8E, 0xE6, 0x9B, 0x8F}};

class IPdfField : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;                   // slot 5: 0 for a direct field
  virtual IPdfWideString* GetFullName() = 0;                // slot 6
  virtual IPdfWideString* GetAlternateName() = 0;           // slot 7: TU
  virtual bool SetAlternateName(IPdfWideString* text) = 0;  // slot 8
  virtual IPdfWideString* GetMappingName() = 0;             // slot 9: TM
  virtual bool SetMappingName(IPdfWideString* text) = 0;    // slot 10
  virtual bool IsReadOnly() = 0;                            // slot 11
  virtual bool SetReadOnly(bool readOnly) = 0;              // slot 12
  virtual bool IsRequired() = 0;                            // slot 13
  virtual bool SetRequired(bool required) = 0;              // slot 14
  virtual bool IsExportable() = 0;                          // slot 15: NoExport clear
  virtual bool SetExportable(bool exportable) = 0;          // slot 16
  // Slot 17. The field's AA; an empty one is stored when it has none.
  virtual IPdfAction* GetAdditionalActions() = 0;
  virtual int32_t GetFieldType() = 0;                       // slot 18: a PdfFieldType
  virtual IPdfFieldControlList* GetControls() = 0;          // slot 19: one per widget
  virtual bool Reset() = 0;                                 // slot 20
  virtual IPdfWideString* GetDefaultValue() = 0;            // slot 21: DV
  virtual bool SetDefaultValue(IPdfWideString* text) = 0;   // slot 22
  virtual IPdfWideString* GetValue() = 0;                   // slot 23: V
  // Slot 24. Check boxes and radio buttons take an export value, list
  // boxes an option's value; false with 0x80131501 when the field refuses
  // the value.
  virtual bool SetValue(IPdfWideString* text) = 0;
  virtual IPdfField* Clone() = 0;                           // slot 25
};

class IPdfPushButtonField : public IPdfField {};

class IPdfCheckBoxField : public IPdfField {
 public:
  virtual bool CanToggleOff() = 0;                                   // slot 26: not supported
  virtual bool SetCanToggleOff(bool canToggleOff) = 0;               // slot 27: not supported
  virtual bool SetControlChecked(int32_t index, bool checked) = 0;   // slot 28
  virtual bool SetDefaultCheckedControl(int32_t index) = 0;          // slot 29: -1 for none
};

class IPdfRadioButtonField : public IPdfField {
 public:
  virtual bool CanToggleOff() = 0;                                   // slot 26
  virtual bool SetCanToggleOff(bool canToggleOff) = 0;               // slot 27
  virtual bool IsRadiosInUnison() = 0;                               // slot 28
  virtual bool SetRadiosInUnison(bool unison) = 0;                   // slot 29
  virtual bool SetControlChecked(int32_t index, bool checked) = 0;   // slot 30
  virtual bool SetDefaultCheckedControl(int32_t index) = 0;          // slot 31: -1 for none
};

// The operations combo boxes and list boxes share.
class IPdfChoiceField : public IPdfField {
 public:
  virtual IPdfFieldOptionList* GetOptions() = 0;                  // slot 26
  virtual bool SetOptions(IPdfFieldOptionList* options) = 0;      // slot 27
  virtual int32_t GetDefaultSelectedIndex() = 0;                  // slot 28: -1 for none
  virtual bool SetDefaultSelectedIndex(int32_t index) = 0;        // slot 29
};

class IPdfComboBoxField : public IPdfChoiceField {
 public:
  virtual int32_t GetSelectedIndex() = 0;                     // slot 30: -1 for none
  virtual bool SetSelectedIndex(int32_t index) = 0;           // slot 31: -1 removes V and I
  virtual bool IsEditable() = 0;                              // slot 32
  virtual bool SetEditable(bool editable) = 0;                // slot 33
  virtual bool IsSorted() = 0;                                // slot 34
  virtual bool SetSorted(bool sorted) = 0;                    // slot 35
  virtual bool IsCommitOnSelChange() = 0;                     // slot 36
  virtual bool SetCommitOnSelChange(bool commit) = 0;         // slot 37
  virtual bool IsSpellChecked() = 0;                          // slot 38
  virtual bool SetSpellChecked(bool spellChecked) = 0;        // slot 39
};

class IPdfListBoxField : public IPdfChoiceField {
 public:
  virtual int32_t GetTopIndex() = 0;                               // slot 30: TI
  virtual bool SetTopIndex(int32_t index) = 0;                     // slot 31: 0 removes TI
  virtual IPdfFieldIntegerList* GetSelectedIndices() = 0;               // slot 32
  // Slot 33. 0x80070057 (nothing changed) for an index below -1 or not
  // below the option count; an empty list clears the selection.
  virtual bool SetSelectedIndices(IPdfFieldIntegerList* indices) = 0;
  virtual bool IsSorted() = 0;                                     // slot 34
  virtual bool SetSorted(bool sorted) = 0;                         // slot 35
  virtual bool IsCommitOnSelChange() = 0;                          // slot 36
  virtual bool SetCommitOnSelChange(bool commit) = 0;              // slot 37
  virtual bool IsMultiSelect() = 0;                                // slot 38
  virtual bool SetMultiSelect(bool multiSelect) = 0;               // slot 39
};

class IPdfTextField : public IPdfField {
 public:
  virtual int32_t GetMaxLength() = 0;                     // slot 26: 0 for none
  virtual bool SetMaxLength(int32_t length) = 0;          // slot 27: 0 removes MaxLen
  virtual IPdfWideString* GetRichValue() = 0;             // slot 28: RV
  virtual bool SetRichValue(IPdfWideString* text) = 0;    // slot 29
  virtual bool IsMultiline() = 0;                         // slot 30
  virtual bool SetMultiline(bool multiline) = 0;          // slot 31
  virtual bool IsPassword() = 0;                          // slot 32
  virtual bool SetPassword(bool password) = 0;            // slot 33
  virtual bool IsFileSelect() = 0;                        // slot 34
  virtual bool SetFileSelect(bool fileSelect) = 0;        // slot 35
  virtual bool IsScrollable() = 0;                        // slot 36
  virtual bool SetScrollable(bool scrollable) = 0;        // slot 37
  virtual bool IsComb() = 0;                              // slot 38
  virtual bool SetComb(bool comb) = 0;                    // slot 39
  virtual bool IsRichText() = 0;                          // slot 40
  virtual bool SetRichText(bool richText) = 0;            // slot 41
  virtual bool IsSpellChecked() = 0;                      // slot 42
  virtual bool SetSpellChecked(bool spellChecked) = 0;    // slot 43
};

class IPdfSignatureField : public IPdfField {
 public:
  virtual IPdfSignatureFieldLock* GetLock() = 0;                  // slot 26
  virtual IPdfUnknown* ReservedOperation() = 0;                   // slot 27: 0x80004001
  virtual IPdfSignature* GetSignature() = 0;                      // slot 28: V
  virtual IPdfSignature* CreateSignatureValue(uint64_t size) = 0; // slot 29
};

// What the lock of a signature field locks (GetAction, SetAction).
enum PdfSigFieldLockAction : int32_t {
  kPdfSigLockNone = 0,     // no Lock entry
  kPdfSigLockAll = 1,      // Action All (also any other Action)
  kPdfSigLockInclude = 2,  // Action Include: the fields named
  kPdfSigLockExclude = 3,  // Action Exclude: all but the fields named
  kPdfSigLockAllP1 = 4,    // Action All with P 1 (no changes permitted)
};

// The Lock dictionary of a signature field, read and written on each call.
// QueryInterface answers no id.
class IPdfSignatureFieldLock : public IPdfUnknown {
 public:
  // Slot 5. A PdfSigFieldLockAction; 0 (no error) for a field without lock.
  virtual int32_t GetAction() = 0;
  // Slot 6. 0 removes Lock; another code makes a missing lock first.
  // Codes 1 to 3 remove a P left by code 4.
  virtual bool SetAction(int32_t action) = 0;
  // Slot 7. The names of Fields; null with 0x80131509 without a lock.
  virtual IPdfWideStringList* GetFields() = 0;
  // Slot 8. Fields from the list's texts; 0x80004003 for null or without
  // a lock, 0x80070057 (nothing changed) for a null element.
  virtual bool SetFields(IPdfWideStringList* fields) = 0;
};
