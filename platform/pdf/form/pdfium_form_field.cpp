#include "platform/pdf/form/pdfium_form_field.h"

#include <algorithm>
#include <unordered_set>

#include "platform/pdf/annot/pdfium_field_attr.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// The text of a value: a string's or name's text, a stream's decoded
// text, an array's first element; empty for anything else.
CPdfiumWideString ValueText(const CPdfiumObject* value) {
  const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
  if (!direct) return CPdfiumWideString();
  if (direct->IsString() || direct->IsName()) return direct->GetUnicodeText();
  if (const CPdfiumStream* stream = direct->AsStream()) {
    std::vector<uint8_t> data;
    if (!stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) return CPdfiumWideString();
    return PdfiumDecodeTextString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  }
  if (const CPdfiumArray* array = direct->AsArray()) return ValueText(array->GetObjectAt(0));
  return CPdfiumWideString();
}

}  // namespace

CPdfiumFormField::CPdfiumFormField(CPdfiumInterForm* form, CPdfiumDictionary* dict) : form_(form), dict_(dict) {
  SyncFieldFlags();
}

CPdfiumFormField::~CPdfiumFormField() = default;

PdfiumFieldType CPdfiumFormField::TypeFromEntries(std::string_view fieldType, uint32_t flags) {
  using namespace pdfium_field_flags;
  if (fieldType == "Btn") {
    if (flags & kRadio) return PdfiumFieldType::kRadioButton;
    if (flags & kPushButton) return PdfiumFieldType::kPushButton;
    return PdfiumFieldType::kCheckBox;
  }
  if (fieldType == "Tx") {
    if (flags & kFileSelect) return PdfiumFieldType::kFile;
    if (flags & kRichText) return PdfiumFieldType::kRichText;
    return PdfiumFieldType::kText;
  }
  if (fieldType == "Ch") return (flags & kCombo) ? PdfiumFieldType::kComboBox : PdfiumFieldType::kListBox;
  if (fieldType == "Sig") return PdfiumFieldType::kSignature;
  return PdfiumFieldType::kUnknown;
}

PdfiumFieldCode CPdfiumFormField::CodeOfType(PdfiumFieldType type) {
  switch (type) {
    case PdfiumFieldType::kPushButton:
      return PdfiumFieldCode::kPushButton;
    case PdfiumFieldType::kRadioButton:
      return PdfiumFieldCode::kRadioButton;
    case PdfiumFieldType::kCheckBox:
      return PdfiumFieldCode::kCheckBox;
    case PdfiumFieldType::kText:
    case PdfiumFieldType::kRichText:
    case PdfiumFieldType::kFile:
      return PdfiumFieldCode::kText;
    case PdfiumFieldType::kListBox:
      return PdfiumFieldCode::kListBox;
    case PdfiumFieldType::kComboBox:
      return PdfiumFieldCode::kComboBox;
    case PdfiumFieldType::kSignature:
      return PdfiumFieldCode::kSignature;
    case PdfiumFieldType::kUnknown:
      break;
  }
  return PdfiumFieldCode::kNone;
}

bool CPdfiumFormField::IsButton() const {
  return type_ == PdfiumFieldType::kCheckBox || type_ == PdfiumFieldType::kRadioButton ||
         type_ == PdfiumFieldType::kPushButton;
}

bool CPdfiumFormField::IsChoice() const {
  return type_ == PdfiumFieldType::kListBox || type_ == PdfiumFieldType::kComboBox;
}

bool CPdfiumFormField::IsText() const {
  return type_ == PdfiumFieldType::kText || type_ == PdfiumFieldType::kRichText || type_ == PdfiumFieldType::kFile;
}

void CPdfiumFormField::SyncFieldFlags() {
  const CPdfiumObject* fieldType = GetFieldAttr("FT");
  type_ = TypeFromEntries(fieldType ? fieldType->GetString().AsView() : std::string_view(), GetFieldFlags());
}

CPdfiumObject* CPdfiumFormField::GetFieldAttr(std::string_view key) const { return PdfiumGetFieldAttr(dict_, key); }

uint32_t CPdfiumFormField::GetFieldFlags() const {
  const CPdfiumObject* flags = GetFieldAttr("Ff");
  const CPdfiumObject* direct = flags ? flags->GetDirect() : nullptr;
  return direct && direct->IsNumber() ? static_cast<uint32_t>(direct->GetInteger()) : 0;
}

void CPdfiumFormField::SetFieldFlags(uint32_t flags) {
  if (!dict_) return;
  dict_->SetNewFor<CPdfiumNumber>("Ff", static_cast<int32_t>(flags));
  SyncFieldFlags();
  if (form_) form_->SetModified(true);
}

CPdfiumWideString CPdfiumFormField::GetFullName() const { return GetFullNameOf(dict_); }

CPdfiumWideString CPdfiumFormField::GetFullNameOf(const CPdfiumDictionary* dict) {
  std::vector<CPdfiumWideString> parts;
  std::unordered_set<const CPdfiumDictionary*> seen;
  for (int level = 0; dict && level <= pdfium_limits::kMaxFieldInheritanceDepth; ++level) {
    if (!seen.insert(dict).second) break;
    CPdfiumWideString part = dict->GetUnicodeTextFor("T");
    if (!part.IsEmpty()) parts.push_back(part);
    dict = dict->GetDictFor("Parent");
  }
  CPdfiumWideString name;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!name.IsEmpty()) name += L".";
    name += *it;
  }
  return name;
}

CPdfiumWideString CPdfiumFormField::GetAlternateName() const { return ValueText(GetFieldAttr("TU")); }

CPdfiumWideString CPdfiumFormField::GetMappingName() const { return ValueText(GetFieldAttr("TM")); }

CPdfiumFormControl* CPdfiumFormField::GetControl(size_t index) const {
  return index < controls_.size() ? controls_[index].get() : nullptr;
}

int CPdfiumFormField::GetControlIndex(const CPdfiumFormControl* control) const {
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].get() == control) return static_cast<int>(i);
  }
  return -1;
}

CPdfiumFormControl* CPdfiumFormField::AddControl(std::unique_ptr<CPdfiumFormControl> control) {
  controls_.push_back(std::move(control));
  return controls_.back().get();
}

std::unique_ptr<CPdfiumFormControl> CPdfiumFormField::TakeControl(const CPdfiumFormControl* control) {
  for (auto it = controls_.begin(); it != controls_.end(); ++it) {
    if (it->get() != control) continue;
    std::unique_ptr<CPdfiumFormControl> taken = std::move(*it);
    controls_.erase(it);
    return taken;
  }
  return nullptr;
}

CPdfiumWideString CPdfiumFormField::GetValue(bool isDefault) const {
  if (type_ == PdfiumFieldType::kCheckBox || type_ == PdfiumFieldType::kRadioButton) return GetCheckValue(isDefault);
  const CPdfiumObject* value = GetFieldAttr(isDefault ? "DV" : "V");
  if (!value && !isDefault && type_ != PdfiumFieldType::kText) value = GetFieldAttr("DV");
  return ValueText(value);
}

void CPdfiumFormField::SetTextValue(std::string_view key, const CPdfiumWideString& value) {
  dict_->SetFor(key, CPdfiumString::FromUnicodeText(value.AsView()));
}

bool CPdfiumFormField::SetValue(const CPdfiumWideString& value, bool isDefault, bool notify) {
  if (!dict_) return false;
  IPdfiumFormNotify* sink = Sink(notify);
  switch (type_) {
    case PdfiumFieldType::kCheckBox:
    case PdfiumFieldType::kRadioButton: {
      int found = -1;
      for (size_t i = 0; i < controls_.size() && found < 0; ++i) {
        if (controls_[i]->GetExportValue() == value) found = static_cast<int>(i);
      }
      for (size_t i = 0; i < controls_.size() && found < 0; ++i) {
        if (CPdfiumWideString::FromLatin1(controls_[i]->GetOnStateName().AsView()) == value) {
          found = static_cast<int>(i);
        }
      }
      if (isDefault) return found >= 0 && DefaultCheckControl(found);
      if (found >= 0) return CheckControl(found, true, notify);
      if (!value.IsEmpty() && value != L"Off") return false;
      for (size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i]->IsChecked()) CheckControl(static_cast<int>(i), false, notify);
      }
      return true;
    }
    case PdfiumFieldType::kText:
    case PdfiumFieldType::kRichText:
    case PdfiumFieldType::kFile:
    case PdfiumFieldType::kComboBox: {
      if (sink && !isDefault && !sink->BeforeValueChange(this, value)) return false;
      const char* key = isDefault ? "DV" : "V";
      SetTextValue(key, value);
      if (type_ == PdfiumFieldType::kRichText && !isDefault) SetTextValue("RV", value);
      if (type_ == PdfiumFieldType::kComboBox) {
        int option = FindOption(value);
        if (option < 0) {
          WriteIndices({});
        } else if (!isDefault) {
          WriteIndices({option});
        }
      }
      AfterChange(notify, !isDefault);
      return true;
    }
    case PdfiumFieldType::kListBox: {
      if (isDefault) return false;
      int option = FindOption(value);
      if (option < 0) return false;
      if (sink && !sink->BeforeSelectionChange(this, value)) return false;
      WriteSelection({option});
      AfterChange(notify, true);
      return true;
    }
    case PdfiumFieldType::kPushButton:
    case PdfiumFieldType::kSignature:
    case PdfiumFieldType::kUnknown:
      break;
  }
  return false;
}

CPdfiumWideString CPdfiumFormField::GetRichTextString() const { return ValueText(GetFieldAttr("RV")); }

int CPdfiumFormField::GetMaxLen() const {
  const CPdfiumObject* maxLen = GetFieldAttr("MaxLen");
  const CPdfiumObject* direct = maxLen ? maxLen->GetDirect() : nullptr;
  if (direct && direct->IsNumber()) return direct->GetInteger();
  for (const auto& control : controls_) {
    const CPdfiumDictionary* widget = control->GetWidget();
    if (widget && widget->KeyExist("MaxLen")) return widget->GetIntegerFor("MaxLen");
  }
  return 0;
}

bool CPdfiumFormField::SetMaxLen(int maxLen) {
  if (!dict_ || !IsText() || maxLen < 0) return false;
  if (maxLen == 0) {
    dict_->RemoveFor("MaxLen");
  } else {
    dict_->SetNewFor<CPdfiumNumber>("MaxLen", maxLen);
  }
  if (form_) form_->SetModified(true);
  return true;
}

const CPdfiumArray* CPdfiumFormField::GetOptArray() const {
  const CPdfiumObject* opt = GetFieldAttr("Opt");
  const CPdfiumObject* direct = opt ? opt->GetDirect() : nullptr;
  return direct ? direct->AsArray() : nullptr;
}

int CPdfiumFormField::CountOptions() const {
  const CPdfiumArray* opt = GetOptArray();
  return opt ? static_cast<int>(std::min(opt->GetCount(), pdfium_limits::kMaxFieldOptions)) : 0;
}

CPdfiumWideString CPdfiumFormField::GetOptionLabel(int index) const {
  if (index < 0 || index >= CountOptions()) return CPdfiumWideString();
  const CPdfiumObject* entry = GetOptArray()->GetDirectObjectAt(static_cast<size_t>(index));
  if (const CPdfiumArray* pair = entry ? entry->AsArray() : nullptr) {
    return ValueText(pair->GetObjectAt(pair->GetCount() > 1 ? 1 : 0));
  }
  return ValueText(entry);
}

CPdfiumWideString CPdfiumFormField::GetOptionValue(int index) const {
  if (index < 0 || index >= CountOptions()) return CPdfiumWideString();
  return ValueText(GetOptArray()->GetObjectAt(static_cast<size_t>(index)));
}

int CPdfiumFormField::FindOption(const CPdfiumWideString& value) const {
  int count = CountOptions();
  for (int i = 0; i < count; ++i) {
    if (GetOptionValue(i) == value) return i;
  }
  for (int i = 0; i < count; ++i) {
    if (GetOptionLabel(i) == value) return i;
  }
  return -1;
}

int CPdfiumFormField::InsertOption(const CPdfiumWideString& label, int index, bool notify) {
  if (!dict_ || !IsChoice()) return -1;
  IPdfiumFormNotify* sink = Sink(notify);
  if (sink && !sink->BeforeSelectionChange(this, label)) return -1;
  CPdfiumArray* opt = const_cast<CPdfiumArray*>(GetOptArray());
  if (!opt) opt = dict_->SetNewFor<CPdfiumArray>("Opt");
  if (!opt || opt->GetCount() >= pdfium_limits::kMaxFieldOptions) return -1;
  size_t at = index < 0 || static_cast<size_t>(index) > opt->GetCount() ? opt->GetCount() : static_cast<size_t>(index);
  opt->InsertAt(at, CPdfiumString::FromUnicodeText(label.AsView()));
  AfterChange(notify, false);
  return static_cast<int>(at);
}

bool CPdfiumFormField::SetOptionValue(int index, const CPdfiumWideString& value, bool notify) {
  if (index < 0 || index >= CountOptions()) return false;
  IPdfiumFormNotify* sink = Sink(notify);
  if (sink && !sink->BeforeSelectionChange(this, value)) return false;
  CPdfiumWideString label = GetOptionLabel(index);
  auto pair = std::make_unique<CPdfiumArray>();
  pair->Append(CPdfiumString::FromUnicodeText(value.AsView()));
  pair->Append(CPdfiumString::FromUnicodeText(label.AsView()));
  const_cast<CPdfiumArray*>(GetOptArray())->SetAt(static_cast<size_t>(index), std::move(pair));
  AfterChange(notify, false);
  return true;
}

bool CPdfiumFormField::ClearOptions(bool notify) {
  if (!dict_ || !IsChoice()) return false;
  IPdfiumFormNotify* sink = Sink(notify);
  if (sink && !sink->BeforeSelectionChange(this, CPdfiumWideString())) return false;
  if (CPdfiumArray* opt = const_cast<CPdfiumArray*>(GetOptArray())) opt->Clear();
  dict_->RemoveFor("Opt");
  dict_->RemoveFor("I");
  AfterChange(notify, true);
  return true;
}

std::vector<int> CPdfiumFormField::GetSelectedIndices() const {
  std::vector<int> indices;
  if (!IsChoice()) return indices;
  int count = CountOptions();
  auto add = [&](int index) {
    if (index >= 0 && index < count && std::find(indices.begin(), indices.end(), index) == indices.end()) {
      indices.push_back(index);
    }
  };
  const CPdfiumObject* selected = GetFieldAttr("I");
  const CPdfiumArray* array = selected && selected->GetDirect() ? selected->GetDirect()->AsArray() : nullptr;
  if (array) {
    size_t n = std::min(array->GetCount(), pdfium_limits::kMaxFieldOptions);
    for (size_t i = 0; i < n; ++i) {
      const CPdfiumObject* element = array->GetDirectObjectAt(i);
      if (element && element->IsNumber()) add(element->GetInteger());
    }
  }
  if (!indices.empty()) return indices;
  const CPdfiumObject* value = GetFieldAttr("V");
  const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
  if (const CPdfiumArray* values = direct ? direct->AsArray() : nullptr) {
    size_t n = std::min(values->GetCount(), pdfium_limits::kMaxFieldOptions);
    for (size_t i = 0; i < n; ++i) add(FindOption(ValueText(values->GetObjectAt(i))));
  } else if (direct) {
    add(FindOption(ValueText(direct)));
  }
  return indices;
}

int CPdfiumFormField::CountSelectedItems() const { return static_cast<int>(GetSelectedIndices().size()); }

int CPdfiumFormField::GetSelectedIndex(int position) const {
  std::vector<int> indices = GetSelectedIndices();
  return position >= 0 && static_cast<size_t>(position) < indices.size() ? indices[position] : -1;
}

bool CPdfiumFormField::IsItemSelected(int index) const {
  std::vector<int> indices = GetSelectedIndices();
  return std::find(indices.begin(), indices.end(), index) != indices.end();
}

IPdfiumFormNotify* CPdfiumFormField::Sink(bool notify) const { return notify && form_ ? form_->GetNotify() : nullptr; }

void CPdfiumFormField::WriteIndices(const std::vector<int>& indices) {
  if (indices.empty()) {
    dict_->RemoveFor("I");
    return;
  }
  auto selected = std::make_unique<CPdfiumArray>();
  for (int index : indices) selected->AppendNew<CPdfiumNumber>(index);
  dict_->SetFor("I", std::move(selected));
}

void CPdfiumFormField::WriteSelection(const std::vector<int>& indices) {
  WriteIndices(indices);
  if (indices.empty()) {
    dict_->RemoveFor("V");
    return;
  }
  if (indices.size() == 1) {
    SetTextValue("V", GetOptionValue(indices[0]));
  } else {
    auto values = std::make_unique<CPdfiumArray>();
    for (int index : indices) values->Append(CPdfiumString::FromUnicodeText(GetOptionValue(index).AsView()));
    dict_->SetFor("V", std::move(values));
  }
}

bool CPdfiumFormField::SetItemSelection(int index, bool selected, bool notify) {
  if (!dict_ || !IsChoice() || index < 0 || index >= CountOptions()) return false;
  IPdfiumFormNotify* sink = Sink(notify);
  if (sink && !sink->BeforeSelectionChange(this, GetOptionValue(index))) return false;
  std::vector<int> indices = GetSelectedIndices();
  bool multiple = type_ == PdfiumFieldType::kListBox && (GetFieldFlags() & pdfium_field_flags::kMultiSelect);
  if (selected) {
    if (!multiple) indices.clear();
    if (std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
  } else {
    std::erase(indices, index);
  }
  std::sort(indices.begin(), indices.end());
  WriteSelection(indices);
  AfterChange(notify, true);
  return true;
}

bool CPdfiumFormField::ClearSelection(bool notify) {
  if (!dict_ || !IsChoice()) return false;
  IPdfiumFormNotify* sink = Sink(notify);
  if (sink && !sink->BeforeSelectionChange(this, CPdfiumWideString())) return false;
  WriteSelection({});
  AfterChange(notify, true);
  return true;
}

bool CPdfiumFormField::IsItemDefaultSelected(int index) const {
  if (index < 0 || index >= CountOptions()) return false;
  CPdfiumWideString value = GetOptionValue(index);
  const CPdfiumObject* dv = GetFieldAttr("DV");
  const CPdfiumObject* direct = dv ? dv->GetDirect() : nullptr;
  if (const CPdfiumArray* values = direct ? direct->AsArray() : nullptr) {
    for (size_t i = 0; i < std::min(values->GetCount(), pdfium_limits::kMaxFieldOptions); ++i) {
      if (ValueText(values->GetObjectAt(i)) == value) return true;
    }
    return false;
  }
  return direct && ValueText(direct) == value;
}

int CPdfiumFormField::GetDefaultSelectedItem() const {
  int count = CountOptions();
  for (int i = 0; i < count; ++i) {
    if (IsItemDefaultSelected(i)) return i;
  }
  return -1;
}

bool CPdfiumFormField::SetDefaultSelectedItem(int index) {
  if (!dict_ || !IsChoice() || index < -1 || index >= CountOptions()) return false;
  if (index == -1) {
    dict_->RemoveFor("DV");
  } else {
    SetTextValue("DV", GetOptionValue(index));
  }
  if (form_) form_->SetModified(true);
  return true;
}

int CPdfiumFormField::GetTopVisibleIndex() const {
  const CPdfiumObject* top = GetFieldAttr("TI");
  const CPdfiumObject* direct = top ? top->GetDirect() : nullptr;
  return direct && direct->IsNumber() ? direct->GetInteger() : 0;
}

void CPdfiumFormField::SetTopVisibleIndex(int index) {
  if (!dict_) return;
  if (index == 0) {
    dict_->RemoveFor("TI");
  } else {
    dict_->SetNewFor<CPdfiumNumber>("TI", index);
  }
  if (form_) form_->SetModified(true);
}

bool CPdfiumFormField::CheckControl(int index, bool checked, bool notify) {
  bool radio = type_ == PdfiumFieldType::kRadioButton;
  if (!dict_ || !(radio || type_ == PdfiumFieldType::kCheckBox)) return false;
  if (index < 0 || static_cast<size_t>(index) >= controls_.size()) return false;
  CPdfiumFormControl* target = controls_[index].get();
  if (!checked && !target->IsChecked()) return true;
  uint32_t flags = GetFieldFlags();
  if (radio && !checked && (flags & pdfium_field_flags::kNoToggleToOff)) return false;
  bool unison = !radio || (flags & pdfium_field_flags::kRadiosInUnison);
  CPdfiumByteString onState = target->GetOnStateName();
  for (size_t i = 0; i < controls_.size(); ++i) {
    CPdfiumFormControl* control = controls_[i].get();
    bool same = static_cast<int>(i) == index || (unison && !onState.IsEmpty() && control->GetOnStateName() == onState);
    if (checked) {
      control->SetChecked(same);
    } else if (same) {
      control->SetChecked(false);
    }
  }
  CPdfiumByteString state("Off");
  for (const auto& control : controls_) {
    if (control->IsChecked()) {
      state = control->GetCheckedAPState();
      break;
    }
  }
  dict_->SetNewFor<CPdfiumName>("V", state);
  AfterChange(notify, true);
  return true;
}

bool CPdfiumFormField::DefaultCheckControl(int index) {
  if (!dict_ || !(type_ == PdfiumFieldType::kRadioButton || type_ == PdfiumFieldType::kCheckBox)) return false;
  if (index == -1) {
    dict_->RemoveFor("DV");
  } else {
    if (index < 0 || static_cast<size_t>(index) >= controls_.size()) return false;
    CPdfiumByteString state = controls_[index]->GetOnStateName();
    dict_->SetNewFor<CPdfiumName>("DV", state.IsEmpty() ? CPdfiumByteString("Yes") : state);
  }
  if (form_) form_->SetModified(true);
  return true;
}

CPdfiumWideString CPdfiumFormField::GetCheckValue(bool isDefault) const {
  for (const auto& control : controls_) {
    if (isDefault ? control->IsDefaultChecked() : control->IsChecked()) return control->GetExportValue();
  }
  return L"Off";
}

bool CPdfiumFormField::ResetField(bool notify) {
  if (!dict_) return false;
  switch (type_) {
    case PdfiumFieldType::kCheckBox:
    case PdfiumFieldType::kRadioButton: {
      for (size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i]->IsDefaultChecked()) return CheckControl(static_cast<int>(i), true, notify);
      }
      for (const auto& control : controls_) control->SetChecked(false);
      if (dict_->KeyExist("V")) dict_->SetNewFor<CPdfiumName>("V", "Off");
      AfterChange(notify, true);
      return true;
    }
    case PdfiumFieldType::kText:
    case PdfiumFieldType::kRichText:
    case PdfiumFieldType::kFile:
    case PdfiumFieldType::kComboBox:
    case PdfiumFieldType::kListBox: {
      CPdfiumWideString defaultValue = GetValue(true);
      IPdfiumFormNotify* sink = Sink(notify);
      if (sink && !sink->BeforeValueChange(this, defaultValue)) return false;
      const CPdfiumObject* dv = GetFieldAttr("DV");
      std::unique_ptr<CPdfiumObject> copy = dv ? dv->GetDirect() ? dv->GetDirect()->Clone() : nullptr : nullptr;
      if (copy && !copy->IsStream()) {
        dict_->SetFor("V", std::move(copy));
      } else {
        dict_->RemoveFor("V");
      }
      dict_->RemoveFor("RV");
      dict_->RemoveFor("I");
      if (IsChoice()) {
        // A combo box shows one value: its first default item.
        std::vector<int> indices;
        for (int i = 0; i < CountOptions(); ++i) {
          if (!IsItemDefaultSelected(i)) continue;
          indices.push_back(i);
          if (type_ == PdfiumFieldType::kComboBox) break;
        }
        WriteIndices(indices);
      }
      AfterChange(notify, true);
      return true;
    }
    case PdfiumFieldType::kPushButton:
    case PdfiumFieldType::kSignature:
    case PdfiumFieldType::kUnknown:
      break;
  }
  return true;
}

void CPdfiumFormField::AfterChange(bool notify, bool valueChanged) {
  if (!form_) return;
  form_->SetModified(true);
  form_->OnFieldChanged(this);
  IPdfiumFormNotify* sink = Sink(notify);
  if (!sink || !valueChanged) return;
  if (type_ == PdfiumFieldType::kCheckBox || type_ == PdfiumFieldType::kRadioButton) {
    sink->AfterCheckedStatusChange(this);
  } else if (IsChoice() && type_ != PdfiumFieldType::kComboBox) {
    sink->AfterSelectionChange(this);
  } else {
    sink->AfterValueChange(this);
  }
}
