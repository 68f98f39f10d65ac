#include "pdf/writer/form/field_widgets.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/dict_key.h"
#include "pdf/writer/dict_keys.h"
#include "pdf/writer/form/field_dictionaries.h"
#include "pdf/writer/form/field_tree_editing.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

using KeyList = std::initializer_list<const char*>;

constexpr KeyList kDetachedEntries = {"FT", "Ff", "TU", "TM", "DA", "DV", "V", "MaxLen", "TI", "I", "Opt"};
constexpr KeyList kAttachedEntries = {"FT", "Ff", "T", "TU", "TM", "DA", "DV", "V", "MaxLen", "TI", "I"};
constexpr KeyList kRemovedWidgetEntries = {"FT", "Ff", "T",  "TU",  "TM", "DA",
                                           "DV", "V",  "MaxLen", "Opt", "TI", "I"};
constexpr KeyList kFieldActions = {"C", "F", "K", "V"};

void Require(bool ok, const char* text) {
  if (!ok) ThrowWriterError(text);
}

bool IsButtonWithStates(uint32_t code) { return code == kWriterFieldCheckBox || code == kWriterFieldRadioButton; }

// A view on what the stored value leads to: an indirect object keeps its
// number, so storing it elsewhere shares it through a new reference.
CWriterObject Resolved(const CWriterObject& value) {
  if (!value.IsReference()) return value;
  return value.GetDirectView();
}

// Stores the value of each listed key the source holds under the same key
// of the target; absent keys are skipped. An indirect value is shared (the
// stored reference is copied with its object list, so it still resolves),
// a direct one copied; a reference that leads nowhere is "empty object".
void CopyItems(const CWriterObject& target, const CWriterObject& source, KeyList keys) {
  for (const char* key : keys) {
    const CWriterObject value = source.GetDictElement(key);
    if (!value.HasObject()) continue;
    Require(Resolved(value).HasObject(), writer_errors::kEmptyObject);
    SetItemChecked(target, key, value);
  }
}

void RemoveItems(const CWriterObject& target, KeyList keys) {
  for (const char* key : keys) target.RemoveDictElement(key);
}

// The dictionary under `key`, made (empty) and stored when absent.
CWriterObject GetOrMakeDictionary(const CWriterObject& owner, const char* key) {
  const CWriterObject stored = Resolved(owner.GetDictElement(key));
  if (stored.HasObject()) return stored;
  CWriterObject fresh = MakeDictionaryChecked();
  SetItemChecked(owner, key, fresh);
  return fresh;
}

// The appearance subdictionaries of the widget that map states to
// appearances (a single appearance stream has no states).
std::vector<CWriterObject> StateDictionaries(const CWriterObject& widget) {
  std::vector<CWriterObject> result;
  const CWriterObject appearances = Resolved(annot_keys::AP(widget).Get());
  const CPdfiumObject* object = appearances.GetResolvedObject();
  if (!object || !object->IsDictionary()) return result;
  for (const CPdfiumByteString& key : object->AsDictionary()->GetKeys()) {
    const CWriterObject states = Resolved(appearances.GetDictElement(key.AsView()));
    const CPdfiumObject* statesObject = states.GetResolvedObject();
    if (statesObject && statesObject->IsDictionary()) result.push_back(states);
  }
  return result;
}

// The first key other than "Off" of a state dictionary; "Off" when it has
// only that; empty when it has no key.
std::string FirstOnState(const CWriterObject& states, bool* hasKeys) {
  const std::vector<CPdfiumByteString> keys = states.GetResolvedObject()->AsDictionary()->GetKeys();
  *hasKeys = !keys.empty();
  for (const CPdfiumByteString& key : keys) {
    if (key.AsView() != "Off") return std::string(key.AsView());
  }
  return *hasKeys ? "Off" : "";
}

// Appends an export value to an "Opt" array: a name as a string of its
// text, a string as it is; anything else is skipped.
void AppendExportValue(const CWriterObject& opt, const CWriterObject& value) {
  const CPdfiumObject* object = value.GetResolvedObject();
  if (!object) return;
  if (object->IsName()) {
    ArrayAppendChecked(opt, MakeStringChecked(value.GetNameText()));
  } else if (object->IsString()) {
    ArrayAppendChecked(opt, value);
  }
}

}  // namespace

uint32_t GetWidgetCount(const CWriterObject& field) { return field_keys::Kids(field).Get().GetArrayCount(); }

CWriterObject GetWidgetAt(const CWriterObject& field, uint64_t index) {
  return ArrayAtChecked(field_keys::Kids(field).Get(), index);
}

void DetachWidgetAt(const CWriterObject& field, uint64_t index) {
  const CWriterObject widget = GetWidgetAt(field, index);
  const uint32_t code = GetFieldTypeCode(field);
  CopyItems(widget, field, kDetachedEntries);
  const CWriterObject fieldActions = Resolved(field_keys::AA(field).Get());
  if (fieldActions.HasObject()) CopyItems(GetOrMakeDictionary(widget, "AA"), fieldActions, kFieldActions);
  widget_keys::Parent(widget).Remove();
  const CWriterObject kids = field_keys::Kids(field).Get();
  ArrayRemoveChecked(kids, index);
  if (!IsButtonWithStates(code) || button_field_keys::Opt(field).IsPresent() != 0) return;
  const CWriterObject opt = Resolved(button_field_keys::Opt(field).Get());
  const CPdfiumObject* optObject = opt.GetResolvedObject();
  if (optObject && optObject->IsArray() && index < opt.GetArrayCount()) ArrayRemoveChecked(opt, index);
  const uint32_t count = kids.GetArrayCount();
  for (uint32_t j = 0; j < count; ++j) RenameOnState(kids.GetArrayElement(j), MakeNameFormatted("%u", j));
}

void DetachWidget(const CWriterObject& field, const CWriterObject& widget) {
  const int64_t index = IndexOfElement(field_keys::Kids(field).Get(), widget);
  Require(index >= 0, writer_errors::kOutOfRange);
  DetachWidgetAt(field, static_cast<uint64_t>(index));
}

void DetachWidget(const CWriterObject& field, const CAcroFormFieldIterator& position) {
  DetachWidget(field, position.GetCurrent());
}

void AttachWidget(const CWriterObject& field, const CWriterObject& widget) {
  const uint32_t code = GetWidgetFieldTypeCode(widget);
  Require(widget.IsReference(), writer_errors::kBadException);
  Require(widget_keys::Parent(widget).IsPresent() != 0, writer_errors::kBadException);
  Require(code != kWriterFieldSignature && code == GetFieldTypeCode(field), writer_errors::kBadException);
  if (GetWidgetCount(field) == 0) {
    Require(field_keys::T(widget).IsPresent() == 0, writer_errors::kBadException);
    CopyItems(field, widget, kAttachedEntries);
    const CWriterObject widgetActions = Resolved(widget_keys::AA(widget).Get());
    if (widgetActions.HasObject()) CopyItems(GetOrMakeDictionary(field, "AA"), widgetActions, kFieldActions);
    if (!IsButtonWithStates(code)) CopyItems(field, widget, {"Opt"});
  }
  if (IsButtonWithStates(code)) {
    if (button_field_keys::Opt(field).IsPresent() != 0 && button_field_keys::Opt(widget).IsPresent() == 0) {
      SetItemChecked(field, "Opt", MakeArrayChecked());
      const CWriterObject opt = Resolved(button_field_keys::Opt(field).Get());
      const CWriterObject kids = field_keys::Kids(field).Get();
      const uint32_t count = kids.GetArrayCount();
      for (uint32_t i = 0; i < count; ++i) AppendExportValue(opt, GetWidgetExportValue(kids.GetArrayElement(i)));
    }
    if (button_field_keys::Opt(field).IsPresent() == 0) {
      AppendExportValue(Resolved(button_field_keys::Opt(field).Get()), GetWidgetExportValue(widget));
      RenameOnState(widget, MakeNameFormatted("%u", GetWidgetCount(field)));
    }
  }
  RemoveItems(widget, kRemovedWidgetEntries);
  const CWriterObject widgetActions = Resolved(widget_keys::AA(widget).Get());
  if (widgetActions.HasObject()) {
    RemoveItems(widgetActions, kFieldActions);
    if (widgetActions.GetDictCount() == 0) widget_keys::AA(widget).Remove();
  }
  ArrayAppendChecked(field_keys::Kids(field).Get(), widget);
  widget_keys::Parent(widget).Set(field);
}

CWriterObject GetWidgetExportValue(const CWriterObject& widget) {
  std::string state;
  bool named = false;
  for (const CWriterObject& states : StateDictionaries(widget)) {
    bool hasKeys = false;
    const std::string first = FirstOnState(states, &hasKeys);
    if (!hasKeys) continue;
    named = true;
    state = first;
    if (first != "Off") break;
  }
  const CWriterObject opt = Resolved(button_field_keys::Opt(widget).Get());
  if (opt.HasObject()) {
    const long index = std::atol(state.c_str());
    if (index >= 0 && static_cast<uint64_t>(index) < opt.GetArrayCount()) {
      return ArrayAtChecked(opt, static_cast<uint64_t>(index));
    }
  }
  if (!named) return CWriterObject();
  return CWriterObject::NewName(state);
}

void RenameOnState(const CWriterObject& widget, const CWriterObject& newName) {
  const std::string target = newName.GetNameText();
  for (const CWriterObject& states : StateDictionaries(widget)) {
    bool hasKeys = false;
    const std::string old = FirstOnState(states, &hasKeys);
    // A state already of that name stays where it is.
    if (!hasKeys || old == "Off" || old == target) continue;
    // The value as stored: a reference to the appearance stream keeps
    // its object list and so still resolves.
    const CWriterObject appearance = states.GetDictElement(old);
    SetItemChecked(states, target.c_str(), appearance);
    states.RemoveDictElement(old);
  }
  const CWriterObject state = annot_keys::AS(widget).Get();
  if (state.HasObject() && std::string(GetNameOrStringText(state)) != "Off") annot_keys::AS(widget).Set(newName);
}
