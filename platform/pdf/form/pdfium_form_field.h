#pragma once

// CPdfiumFormField: one terminal field of an interactive form, over its
// field dictionary, with its controls (the widgets). The field attributes
// (FT, Ff, V, DV, Opt, MaxLen, TI, ...) are read as inherited attributes
// (platform/pdf/annot/pdfium_field_attr.h). Values, options, selections and
// check states are written into the field dictionary; the form regenerates
// the widgets' appearances afterwards when its switches allow it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumFormControl;
class CPdfiumInterForm;
class CPdfiumObject;
class IPdfiumFormNotify;

// Engine field types, derived from the inherited FT and Ff.
enum class PdfiumFieldType : int {
  kUnknown = 0,
  kPushButton = 1,   // Btn with PushButton (0x10000) and without Radio (0x8000)
  kRadioButton = 2,  // Btn with Radio
  kCheckBox = 3,     // any other Btn
  kText = 4,         // Tx
  kRichText = 5,     // Tx with RichText (0x2000000) and without FileSelect (0x100000)
  kFile = 6,         // Tx with FileSelect
  kListBox = 7,      // Ch without Combo (0x20000)
  kComboBox = 8,     // Ch with Combo
  kSignature = 9,    // Sig
};

// The field type codes of field creation and name validation.
enum class PdfiumFieldCode : int {
  kNone = 0,
  kPushButton = 1,
  kCheckBox = 2,
  kRadioButton = 3,
  kComboBox = 4,
  kListBox = 5,
  kText = 6,
  kSignature = 7,
};

// The field flag bits of Ff.
namespace pdfium_field_flags {
inline constexpr uint32_t kReadOnly = 0x1;
inline constexpr uint32_t kRequired = 0x2;
inline constexpr uint32_t kNoExport = 0x4;
inline constexpr uint32_t kMultiline = 0x1000;
inline constexpr uint32_t kPassword = 0x2000;
inline constexpr uint32_t kNoToggleToOff = 0x4000;
inline constexpr uint32_t kRadio = 0x8000;
inline constexpr uint32_t kPushButton = 0x10000;
inline constexpr uint32_t kCombo = 0x20000;
inline constexpr uint32_t kEdit = 0x40000;
inline constexpr uint32_t kSort = 0x80000;
inline constexpr uint32_t kFileSelect = 0x100000;
inline constexpr uint32_t kMultiSelect = 0x200000;
inline constexpr uint32_t kDoNotSpellCheck = 0x400000;
inline constexpr uint32_t kDoNotScroll = 0x800000;
inline constexpr uint32_t kComb = 0x1000000;
inline constexpr uint32_t kRichText = 0x2000000;
inline constexpr uint32_t kRadiosInUnison = 0x2000000;
inline constexpr uint32_t kCommitOnSelChange = 0x4000000;
}  // namespace pdfium_field_flags

class CPdfiumFormField {
 public:
  // Over `dict` (not owned) of `form`'s document.
  CPdfiumFormField(CPdfiumInterForm* form, CPdfiumDictionary* dict);
  ~CPdfiumFormField();
  CPdfiumFormField(const CPdfiumFormField&) = delete;
  CPdfiumFormField& operator=(const CPdfiumFormField&) = delete;

  // The form (null for a field read without one) and the field dictionary.
  CPdfiumInterForm* GetForm() const { return form_; }
  CPdfiumDictionary* GetFieldDict() const { return dict_; }

  // The engine type of an FT name and flags.
  static PdfiumFieldType TypeFromEntries(std::string_view fieldType, uint32_t flags);
  // The field code of an engine type.
  static PdfiumFieldCode CodeOfType(PdfiumFieldType type);
  // This field's engine type and code, derived when the field is made and
  // again by SetFieldFlags.
  PdfiumFieldType GetType() const { return type_; }
  PdfiumFieldCode GetFieldCode() const { return CodeOfType(type_); }
  // Buttons (push, check, radio), choices (list, combo) and text kinds
  // (text, rich text, file select).
  bool IsButton() const;
  bool IsChoice() const;
  bool IsText() const;
  // Re-reads FT and Ff after a change made outside this object.
  void SyncFieldFlags();

  // An inherited attribute of the field (see pdfium_field_attr.h); null
  // when absent.
  CPdfiumObject* GetFieldAttr(std::string_view key) const;
  // Ff, 0 when absent.
  uint32_t GetFieldFlags() const;
  // Writes Ff into the field's own dictionary, derives the type again and
  // marks the form changed.
  void SetFieldFlags(uint32_t flags);

  // The fully qualified name: the T values of the field and its ancestors,
  // joined by "." (ancestors without T are skipped).
  CPdfiumWideString GetFullName() const;
  static CPdfiumWideString GetFullNameOf(const CPdfiumDictionary* dict);
  // TU and TM (inherited); empty when absent.
  CPdfiumWideString GetAlternateName() const;
  CPdfiumWideString GetMappingName() const;

  // Controls, in the order the field tree lists the widgets.
  size_t CountControls() const { return controls_.size(); }
  CPdfiumFormControl* GetControl(size_t index) const;
  // The index of `control`; -1 when it is not this field's.
  int GetControlIndex(const CPdfiumFormControl* control) const;

  // The value (`isDefault` false: V, true: DV). V falls back to DV for
  // every kind but plain text; a stream gives its text, an array its first
  // element; buttons answer with their check value. Empty when absent.
  CPdfiumWideString GetValue(bool isDefault = false) const;
  CPdfiumWideString GetDefaultValue() const { return GetValue(true); }
  // Writes the value by kind: text, rich text, file select and combo
  // boxes store a text string (rich text also RV; a combo box's I follows
  // the option it names); check boxes and radio buttons check the control
  // whose export value is `value` (DV: make it the default); list boxes
  // select the option of that export value (DV: nothing); push buttons and
  // signatures take nothing. False when nothing could be written or the
  // form's notify sink refused the change.
  bool SetValue(const CPdfiumWideString& value, bool isDefault = false, bool notify = false);
  // RV as text (a string or a stream); empty when absent.
  CPdfiumWideString GetRichTextString() const;

  // MaxLen of the field, else of its first widget that has one; 0 when
  // none.
  int GetMaxLen() const;
  // Writes MaxLen for text fields (0 removes it); false for other kinds.
  bool SetMaxLen(int maxLen);

  // Options of choice fields (Opt, at most pdfium_limits::kMaxFieldOptions
  // read): the label is an entry's text or the second element of a pair,
  // the export value the text or the first element.
  int CountOptions() const;
  CPdfiumWideString GetOptionLabel(int index) const;
  CPdfiumWideString GetOptionValue(int index) const;
  // The first option whose export value (else label) equals `value`; -1
  // when none.
  int FindOption(const CPdfiumWideString& value) const;
  // Inserts an option with `label` before `index` (appended when out of
  // range); returns its index, -1 when the field is no choice field or the
  // notify sink refused.
  int InsertOption(const CPdfiumWideString& label, int index, bool notify = false);
  // Gives option `index` the export value `value` (a pair entry); false
  // out of range.
  bool SetOptionValue(int index, const CPdfiumWideString& value, bool notify = false);
  // Removes every option and the selection indices (I); V stays. False
  // when refused.
  bool ClearOptions(bool notify = false);

  // Selection of choice fields: I when it names options, else the options
  // V names.
  int CountSelectedItems() const;
  int GetSelectedIndex(int position) const;
  std::vector<int> GetSelectedIndices() const;
  bool IsItemSelected(int index) const;
  // Selects or deselects option `index`; single-selection fields lose
  // their other selection. V and I are written from the new selection.
  // False out of range or when refused.
  bool SetItemSelection(int index, bool selected, bool notify = false);
  // Removes V and I.
  bool ClearSelection(bool notify = false);
  // True when option `index`'s export value is DV (or in a DV array).
  bool IsItemDefaultSelected(int index) const;
  // The first default-selected option; -1 when none.
  int GetDefaultSelectedItem() const;
  // Makes option `index` the default (DV its export value); -1 removes DV.
  bool SetDefaultSelectedItem(int index);
  // TI, 0 when absent; the setter removes TI for 0.
  int GetTopVisibleIndex() const;
  void SetTopVisibleIndex(int index);

  // Check boxes and radio buttons: checks or unchecks the control at
  // `index` (AS of every control and V follow; RadiosInUnison and check
  // boxes sharing an on-state move together; a radio field with
  // NoToggleToOff keeps its checked control). False out of range, for
  // other kinds, or when refused.
  bool CheckControl(int index, bool checked, bool notify = false);
  // Makes the control at `index` the default (DV its on-state); -1
  // removes DV.
  bool DefaultCheckControl(int index);
  // The export value of the (default-)checked control; "Off" when none.
  CPdfiumWideString GetCheckValue(bool isDefault) const;

  // Puts the field back to its default value: DV for text and choices,
  // the default-checked control for buttons. Push buttons and signatures
  // are left alone. False when refused.
  bool ResetField(bool notify = false);

 private:
  friend class CPdfiumInterForm;

  // Control bookkeeping of the form.
  CPdfiumFormControl* AddControl(std::unique_ptr<CPdfiumFormControl> control);
  std::unique_ptr<CPdfiumFormControl> TakeControl(const CPdfiumFormControl* control);

  // The Opt array; null when absent.
  const CPdfiumArray* GetOptArray() const;
  // Writes V and I for the selection `indices` (sorted), or I alone (none
  // removes it).
  void WriteSelection(const std::vector<int>& indices);
  void WriteIndices(const std::vector<int>& indices);
  // The form's notify sink when `notify` asks for it; null otherwise.
  IPdfiumFormNotify* Sink(bool notify) const;
  // Writes a text value under `key` of the field dictionary.
  void SetTextValue(std::string_view key, const CPdfiumWideString& value);
  // Called after a value change: the form regenerates appearances and
  // tells its sink.
  void AfterChange(bool notify, bool valueChanged);

  CPdfiumInterForm* form_;
  CPdfiumDictionary* dict_;
  PdfiumFieldType type_ = PdfiumFieldType::kUnknown;
  std::vector<std::unique_ptr<CPdfiumFormControl>> controls_;
};
