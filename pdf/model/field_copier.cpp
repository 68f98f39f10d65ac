#include "pdf/model/field_copier.h"

#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pdf/model/document_form_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// Walks `dict` and its Parent chain, each node once, within the field
// inheritance limit, until `visit` returns true; that node, or null.
template <typename Visit>
CPdfiumDictionary* WalkFieldChain(CPdfiumDictionary* dict, Visit&& visit) {
  std::set<const CPdfiumDictionary*> visited;
  for (int depth = 0; dict && depth < pdfium_limits::kMaxFieldInheritanceDepth; ++depth) {
    if (!visited.insert(dict).second) return nullptr;
    if (visit(dict)) return dict;
    dict = dict->GetDictFor("Parent");
  }
  return nullptr;
}

// The field of exactly `name` in `form`; null when none.
CPdfiumFormField* FindFieldNamed(CPdfiumInterForm* form, const CPdfiumWideString& name) {
  const size_t count = form->CountFields(name);
  for (size_t i = 0; i < count; ++i) {
    CPdfiumFormField* field = form->GetField(i, name);
    if (field && field->GetFullName() == name) return field;
  }
  return nullptr;
}

}  // namespace

CPdfiumObject* FindInheritableFieldAttribute(CPdfiumDictionary* dict, std::string_view key) {
  CPdfiumDictionary* holder = WalkFieldChain(dict, [&](CPdfiumDictionary* node) { return node->KeyExist(key); });
  return holder ? holder->GetDirectObjectFor(key) : nullptr;
}

CPdfiumDictionary* FindFieldDictionary(CPdfiumDictionary* widget) {
  return WalkFieldChain(widget, [](CPdfiumDictionary* node) { return node->KeyExist("FT"); });
}

bool IsWidgetAnnotation(const CPdfiumDictionary* dict) {
  return dict && dict->GetNameFor("Type") == "Annot" && dict->GetNameFor("Subtype") == "Widget";
}

bool IsSignatureWidget(const CPdfiumDictionary* dict) { return IsWidgetAnnotation(dict) && dict->GetNameFor("FT") == "Sig"; }

bool IsSignatureDictionary(const CPdfiumDictionary* dict) { return dict && dict->GetNameFor("Type") == "Sig"; }

CPdfiumFormControl* RegisterFieldWidget(CPdfiumInterForm* form, CPdfiumDictionary* fieldDict,
                                        CPdfiumDictionary* widget) {
  if (!form || !fieldDict || !widget || !fieldDict->KeyExist("FT") || !form->GetFormDict()) return nullptr;
  const CPdfiumWideString name = CPdfiumFormField::GetFullNameOf(fieldDict);
  if (name.IsEmpty()) return nullptr;
  CPdfiumFormField* field = form->GetFieldByDict(fieldDict);
  if (!field) field = FindFieldNamed(form, name);
  if (!field) field = form->AddFieldDict(fieldDict, name);
  if (!field) return nullptr;
  if (CPdfiumFormControl* existing = form->GetControlByDict(widget)) return existing;
  return form->AddControl(field, widget);
}

void RegisterPageFieldWidgets(CEngineDocument* document, int pageIndex) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfiumDictionary* page = pdf ? pdf->GetPageDictionary(pageIndex) : nullptr;
  CDocumentFormAccess access(document);
  CPdfiumInterForm* form = access.Get();
  if (!page || !form) return;
  form->FixPageFields(page);
  for (CPdfiumFormControl* control : form->GetControlsOfPage(page)) {
    RegisterFieldWidget(form, control->GetField()->GetFieldDict(), control->GetWidget());
  }
}

void RemoveControlsWithoutPage(CEngineDocument* document) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CDocumentFormAccess access(document);
  CPdfiumInterForm* form = access.Get();
  if (!pdf || !form || form->CountFields() == 0) return;
  std::vector<CPdfiumFormControl*> controls;
  for (size_t i = 0; i < form->CountFields(); ++i) {
    CPdfiumFormField* field = form->GetField(i);
    for (size_t c = 0; field && c < field->CountControls(); ++c) controls.push_back(field->GetControl(c));
  }
  std::unordered_set<const CPdfiumFormControl*> found;
  for (int index = 0; index < pdf->GetPageCount(); ++index) {
    const CPdfiumDictionary* page = pdf->GetPageDictionary(index);
    if (!page) continue;
    form->FixPageFields(page);
    for (CPdfiumFormControl* control : form->GetControlsOfPage(page)) found.insert(control);
  }
  for (CPdfiumFormControl* control : controls) {
    if (!found.count(control)) form->DeleteControl(control);
  }
}

// --- CFieldCopier ---

void CFieldCopier::StoreCopy(CPdfiumDictionary* dict, std::string_view key, const CPdfiumObject* value,
                             bool indirect) {
  if (!dict || !value) return;
  PdfObjectPtr copy = CObjectCloner(value).Clone(destination_, kFieldCloneOptions, map_);
  if (!copy || (copy->IsNull() && copy->IsDirect())) return;
  if (indirect && copy->IsDirect()) {
    CPdfiumObject* raw = copy.get();
    if (!destination_->AddIndirectObject(raw)) return;
  }
  dict->SetFor(key, copy.get(), destination_);
}

CPdfiumFormControl* CFieldCopier::CopyControl(CPdfiumFormControl* sourceControl) {
  if (!sourceControl || !destinationForm_ || !destination_) return nullptr;
  CPdfiumFormField* field = sourceControl->GetField();
  const CPdfiumWideString name = field->GetFullName();
  const PdfiumFieldCode type = field->GetFieldCode();
  if (type == PdfiumFieldCode::kSignature) {
    const CPdfiumObject* value = field->GetFieldAttr("V");
    if (value && value->GetDirect() && value->GetDirect()->IsDictionary()) return nullptr;
  }
  CPdfiumFormControl* control = destinationForm_->CreateControl(type, name, true);
  if (!control) return nullptr;
  CopyCommonProperties(control, sourceControl);
  switch (type) {
    case PdfiumFieldCode::kPushButton:
      CopyPushButton(control, sourceControl);
      break;
    case PdfiumFieldCode::kCheckBox:
      CopyCheckBox(control, sourceControl);
      break;
    case PdfiumFieldCode::kRadioButton:
      CopyRadioButton(control, sourceControl);
      break;
    case PdfiumFieldCode::kComboBox:
      CopyComboBox(control, sourceControl);
      break;
    case PdfiumFieldCode::kListBox:
      CopyListBox(control, sourceControl);
      break;
    case PdfiumFieldCode::kText:
      CopyTextField(control, sourceControl);
      break;
    case PdfiumFieldCode::kSignature:
      CopySignatureField(control, sourceControl);
      break;
    case PdfiumFieldCode::kNone:
      break;
  }
  // A field with several widgets shows them alike only once a viewer
  // regenerates their appearances.
  CPdfiumDictionary* formDict = destinationForm_->GetFormDict();
  if (formDict && !destinationForm_->NeedAppearances() && control->GetField()->CountControls() >= 2) {
    formDict->SetNewFor<CPdfiumBoolean>("NeedAppearances", true);
  }
  return control;
}

void CFieldCopier::CopyCommonProperties(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  CPdfiumDictionary* to = newControl->GetWidget();
  const CPdfiumDictionary* from = sourceControl->GetWidget();
  if (!to || !from) return;
  if (from->KeyExist("F")) to->SetNewFor<CPdfiumNumber>("F", from->GetIntegerFor("F"));
  newControl->GetField()->SetFieldFlags(sourceControl->GetField()->GetFieldFlags());
  if (const CPdfiumDictionary* mk = from->GetDictFor("MK")) {
    CPdfiumDictionary* target = to->GetDictFor("MK");
    if (!target) target = to->SetNewFor<CPdfiumDictionary>("MK");
    for (std::string_view key : {"BC", "BG"}) StoreCopy(target, key, mk->GetObjectFor(key));
    if (mk->KeyExist("R")) target->SetNewFor<CPdfiumNumber>("R", mk->GetIntegerFor("R"));
  }
  StoreCopy(to, "BS", from->GetObjectFor("BS"));
  StoreCopy(to, "Border", from->GetObjectFor("Border"));
  to->SetRectFor("Rect", from->GetRectFor("Rect"));
  StoreCopy(to, "A", from->GetObjectFor("A"), true);
  StoreCopy(to, "AA", from->GetObjectFor("AA"), true);
  if (!from->KeyExist("DA")) return;
  CPdfiumDefaultAppearance da(from->GetStringFor("DA"));
  // The font the DA names joins the destination's default resources, and
  // the DA names it under the tag it got there.
  const CPdfiumFont* font = sourceControl->GetDefaultControlFont();
  PdfObjectPtr fontCopy;
  if (font && font->GetFontDict() && da.HasFont()) {
    fontCopy = CObjectCloner(font->GetFontDict()).Clone(destination_, kFieldCloneOptions, map_);
  }
  CPdfiumDictionary* fontDict = fontCopy ? fontCopy->AsDictionary() : nullptr;
  if (fontDict && fontDict->IsDirect()) destination_->AddIndirectObject(fontCopy.get());
  CPdfiumFont* destinationFont = fontDict && !fontDict->IsDirect() ? destinationForm_->LoadFont(fontDict) : nullptr;
  const CPdfiumByteString tag = destinationFont ? destinationForm_->AddFormFont(destinationFont) : CPdfiumByteString();
  if (!tag.IsEmpty()) da.SetFont(tag, da.GetFontSize());
  to->SetNewFor<CPdfiumString>("DA", da.GetString());
}

void CFieldCopier::CopyPushButton(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  CPdfiumDictionary* to = newControl->GetWidget();
  const CPdfiumDictionary* from = sourceControl->GetWidget();
  if (from->KeyExist("H")) to->SetNewFor<CPdfiumName>("H", from->GetNameFor("H"));
  if (const CPdfiumDictionary* mk = from->GetDictFor("MK")) {
    CPdfiumDictionary* target = to->GetDictFor("MK");
    if (!target) target = to->SetNewFor<CPdfiumDictionary>("MK");
    if (mk->KeyExist("TP")) target->SetNewFor<CPdfiumNumber>("TP", mk->GetIntegerFor("TP"));
    for (std::string_view key : {"CA", "AC", "RC", "I", "IX", "RI"}) StoreCopy(target, key, mk->GetObjectFor(key));
    const CPdfiumDictionary* fit = mk->GetDictFor("IF");
    if (fit && (fit->KeyExist("S") || fit->KeyExist("SW") || fit->KeyExist("A"))) {
      StoreCopy(target, "IF", mk->GetObjectFor("IF"));
    }
  }
  StoreCopy(to, "AP", from->GetObjectFor("AP"));
}

void CFieldCopier::CopyCheckBox(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  CPdfiumDictionary* to = newControl->GetWidget();
  const CPdfiumDictionary* from = sourceControl->GetWidget();
  if (const CPdfiumDictionary* mk = from->GetDictFor("MK")) {
    if (mk->KeyExist("CA")) {
      CPdfiumDictionary* target = to->GetDictFor("MK");
      if (!target) target = to->SetNewFor<CPdfiumDictionary>("MK");
      StoreCopy(target, "CA", mk->GetObjectFor("CA"));
    }
  }
  // The appearance streams carry the on-state name.
  StoreCopy(to, "AP", from->GetObjectFor("AP"));
  CPdfiumFormField* field = newControl->GetField();
  const int index = field->GetControlIndex(newControl);
  if (index < 0) return;
  if (sourceControl->IsDefaultChecked()) field->DefaultCheckControl(index);
  field->CheckControl(index, sourceControl->IsChecked(), false);
}

void CFieldCopier::CopyRadioButton(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  CopyCheckBox(newControl, sourceControl);
  const CPdfiumDictionary* from = sourceControl->GetWidget();
  if (from->KeyExist("AS")) newControl->GetWidget()->SetNewFor<CPdfiumName>("AS", from->GetNameFor("AS"));
  const CPdfiumObject* value = sourceControl->GetField()->GetFieldAttr("V");
  if (value) StoreCopy(newControl->GetField()->GetFieldDict(), "V", value);
}

void CFieldCopier::CopyOptions(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl,
                               bool withSelection) {
  CPdfiumFormField* to = newControl->GetField();
  const CPdfiumFormField* from = sourceControl->GetField();
  std::vector<std::pair<CPdfiumWideString, CPdfiumWideString>> existing;
  for (int i = 0; i < to->CountOptions(); ++i) existing.emplace_back(to->GetOptionLabel(i), to->GetOptionValue(i));
  for (int i = 0; i < from->CountOptions(); ++i) {
    const CPdfiumWideString label = from->GetOptionLabel(i);
    const CPdfiumWideString value = from->GetOptionValue(i);
    bool present = false;
    for (const auto& [otherLabel, otherValue] : existing) present = present || (otherLabel == label && otherValue == value);
    if (present) continue;
    const int index = to->InsertOption(label, to->CountOptions(), false);
    if (index < 0) continue;
    if (value != label) to->SetOptionValue(index, value, false);
    if (withSelection && from->IsItemSelected(i)) to->SetItemSelection(index, true, false);
  }
}

void CFieldCopier::CopyDefaultAndValue(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  CPdfiumDictionary* to = newControl->GetField()->GetFieldDict();
  CPdfiumDictionary* from = sourceControl->GetField()->GetFieldDict();
  StoreCopy(to, "DV", FindInheritableFieldAttribute(from, "DV"));
  StoreCopy(to, "V", FindInheritableFieldAttribute(from, "V"));
}

void CFieldCopier::CopyComboBox(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  CopyOptions(newControl, sourceControl, false);
  CopyDefaultAndValue(newControl, sourceControl);
  StoreCopy(newControl->GetWidget(), "AP", sourceControl->GetWidget()->GetObjectFor("AP"));
}

void CFieldCopier::CopyListBox(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  CPdfiumFormField* field = newControl->GetField();
  if (field->GetFieldFlags() & pdfium_field_flags::kMultiSelect) field->ClearSelection(false);
  CopyOptions(newControl, sourceControl, true);
  CopyDefaultAndValue(newControl, sourceControl);
  StoreCopy(newControl->GetWidget(), "AP", sourceControl->GetWidget()->GetObjectFor("AP"));
}

void CFieldCopier::CopyTextField(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  CopyDefaultAndValue(newControl, sourceControl);
  const int maxLen = sourceControl->GetField()->GetMaxLen();
  if (maxLen > 0) newControl->GetWidget()->SetNewFor<CPdfiumNumber>("MaxLen", maxLen);
  StoreCopy(newControl->GetWidget(), "AP", sourceControl->GetWidget()->GetObjectFor("AP"));
}

void CFieldCopier::CopySignatureField(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl) {
  if (!newControl || !sourceControl) return;
  StoreCopy(newControl->GetField()->GetFieldDict(), "V", sourceControl->GetField()->GetFieldAttr("V"));
  StoreCopy(newControl->GetWidget(), "Lock", sourceControl->GetWidget()->GetObjectFor("Lock"), true);
  StoreCopy(newControl->GetWidget(), "AP", sourceControl->GetWidget()->GetObjectFor("AP"));
}
