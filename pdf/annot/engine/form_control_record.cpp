#include "pdf/annot/engine/form_control_record.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_mk_dict.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/icon_fit_dict.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/form/pdfium_field_appearance.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

constexpr int kHidden = 2;
constexpr int kPrint = 4;
constexpr int kNoView = 32;
constexpr int kLocked = 128;
constexpr const char* kStyleCaptions[] = {"4", "l", "u", "8", "n", "H"};
constexpr const char* kModeNames[] = {"N", "I", "O", "P", "T"};

bool IsCheckable(const CPdfiumFormControl* control) {
  if (!control || !control->GetWidget()) return false;
  const PdfiumFieldType type = control->GetType();
  return type == PdfiumFieldType::kCheckBox || type == PdfiumFieldType::kRadioButton;
}

CPdfiumDictionary* GetOrCreateMK(CPdfiumDictionary* widget) {
  if (CPdfiumDictionary* mk = widget->GetDictFor("MK")) return mk;
  return widget->SetNewFor<CPdfiumDictionary>("MK");
}

}  // namespace

CFormControlRecord::CFormControlRecord(CPdfiumFormControl* control) : control_(control) {}

CFormControlRecord::~CFormControlRecord() { DestroyAnnotHandle(handle_); }

CPdfiumDictionary* CFormControlRecord::GetWidget() const { return control_ ? control_->GetWidget() : nullptr; }

void CFormControlRecord::TakePlatformControl(std::unique_ptr<CPdfiumFormControl> control) {
  if (control) control_ = control.get();
  owned_ = std::move(control);
}

uint32_t CFormControlRecord::GetControlWidgetObjNum() const {
  const CPdfiumDictionary* widget = GetWidget();
  return widget ? widget->GetObjNum() : 0;
}

int CFormControlRecord::GetControlFieldType() const {
  if (!control_ || !control_->GetField()) return 0;
  return static_cast<int>(control_->GetField()->GetFieldCode());
}

std::shared_ptr<CFormFieldRecord> CFormControlRecord::FindFieldRecordOfControl(CFormModel* model) const {
  if (!model || !control_) return nullptr;
  if (auto field = model->FindFieldByWidget(GetWidget())) return field;
  return model->FindRemovedFieldByWidget(GetWidget());
}

CPdfiumRect CFormControlRecord::GetControlRect() const { return control_ ? control_->GetRect() : CPdfiumRect(); }

CPdfiumByteString CFormControlRecord::GetControlCheckedState() const {
  return IsCheckable(control_) ? control_->GetCheckedAPState() : CPdfiumByteString();
}

CPdfiumByteString CFormControlRecord::GetControlOnStateName() const {
  return IsCheckable(control_) ? control_->GetOnStateName() : CPdfiumByteString();
}

CPdfiumWideString CFormControlRecord::GetControlExportValue() const {
  return IsCheckable(control_) ? control_->GetExportValue() : CPdfiumWideString();
}

bool CFormControlRecord::IsControlChecked() const { return IsCheckable(control_) && control_->IsChecked(); }

bool CFormControlRecord::IsControlDefaultChecked() const {
  return IsCheckable(control_) && control_->IsDefaultChecked();
}

ControlHighlightMode CFormControlRecord::GetControlHighlighting() const {
  const CPdfiumDictionary* widget = GetWidget();
  if (!widget) return ControlHighlightMode::kInvert;
  const CPdfiumByteString name = widget->GetNameFor("H");
  for (int mode = 0; mode < 5; ++mode) {
    if (name == kModeNames[mode]) return static_cast<ControlHighlightMode>(mode);
  }
  return ControlHighlightMode::kInvert;
}

void CFormControlRecord::SetControlHighlighting(ControlHighlightMode mode) {
  CPdfiumDictionary* widget = GetWidget();
  const int code = static_cast<int>(mode);
  if (!widget || code < 0 || code > 4 || GetControlHighlighting() == mode) return;
  widget->SetNewFor<CPdfiumName>("H", kModeNames[code]);
}

int CFormControlRecord::ReadFlags() const {
  const CPdfiumDictionary* widget = GetWidget();
  return widget ? widget->GetIntegerFor("F") : 0;
}

void CFormControlRecord::WriteFlags(int flags) {
  CPdfiumDictionary* widget = GetWidget();
  if (widget && (flags != ReadFlags() || !widget->KeyExist("F"))) widget->SetNewFor<CPdfiumNumber>("F", flags);
}

bool CFormControlRecord::IsControlVisible() const { return GetWidget() && !(ReadFlags() & (kHidden | kNoView)); }

void CFormControlRecord::SetControlVisible(bool visible) {
  if (!GetWidget()) return;
  int flags = ReadFlags();
  if (visible) {
    flags &= ~(kHidden | kNoView);
  } else if ((flags & kPrint) && !(flags & kHidden)) {
    flags |= kNoView;
  } else {
    flags |= kHidden | kNoView;
  }
  WriteFlags(flags);
}

bool CFormControlRecord::IsControlPrintable() const {
  const int flags = ReadFlags();
  return GetWidget() && !(flags & kHidden) && (flags & kPrint);
}

void CFormControlRecord::SetControlPrintable(bool printable) {
  if (!GetWidget()) return;
  int flags = ReadFlags();
  if (printable) {
    flags = (flags & ~kHidden) | kPrint;
  } else if (flags & (kHidden | kNoView)) {
    flags |= kHidden;
  } else {
    flags &= ~kPrint;
  }
  WriteFlags(flags);
}

bool CFormControlRecord::IsControlLocked() const { return ReadFlags() & kLocked; }

void CFormControlRecord::SetControlLocked(bool locked) {
  if (GetWidget()) WriteFlags(locked ? (ReadFlags() | kLocked) : (ReadFlags() & ~kLocked));
}

int CFormControlRecord::GetCheckBoxStyle() const {
  if (control_ && GetWidget()) {
    const CPdfiumByteString caption = control_->GetNormalCaption().ToUTF8();
    for (int style = 0; style < 6; ++style) {
      if (caption == kStyleCaptions[style]) return style;
    }
  }
  switch (control_ ? control_->GetType() : PdfiumFieldType::kUnknown) {
    case PdfiumFieldType::kCheckBox:
      return 0;
    case PdfiumFieldType::kRadioButton:
      return 1;
    default:
      return 6;
  }
}

void CFormControlRecord::SetCheckBoxStyle(int style) {
  CPdfiumDictionary* widget = GetWidget();
  if (!widget || style < 0 || style > 5) return;
  GetOrCreateMK(widget)->SetNewFor<CPdfiumString>("CA", CPdfiumByteString(kStyleCaptions[style]));
}

int CFormControlRecord::GetControlRotation() const { return control_ && GetWidget() ? control_->GetRotation() : 0; }

void CFormControlRecord::SetControlRotation(int rotation) {
  if (CPdfiumDictionary* widget = GetWidget()) GetOrCreateMK(widget)->SetNewFor<CPdfiumNumber>("R", rotation);
}

int CFormControlRecord::GetControlTextPosition() const {
  return control_ && GetWidget() ? control_->GetTextPosition() : 0;
}

void CFormControlRecord::SetControlTextPosition(int position) {
  if (CPdfiumDictionary* widget = GetWidget()) GetOrCreateMK(widget)->SetNewFor<CPdfiumNumber>("TP", position);
}

CPdfiumFont* CFormControlRecord::GetControlDAFont() const {
  return control_ && GetWidget() ? control_->GetDefaultControlFont() : nullptr;
}

void CFormControlRecord::SetControlDefaultAppearance(CFormModel* model, CPdfiumFont* font) {
  CPdfiumDictionary* widget = GetWidget();
  if (!widget || !model || !font) return;
  const CPdfiumByteString tag = model->AddFormFont(font);
  if (tag.IsEmpty()) return;
  CPdfiumDefaultAppearance da = control_->GetDefaultAppearance();
  da.SetFont(tag, da.GetFontSize());
  widget->SetNewFor<CPdfiumString>("DA", da.GetString());
}

bool CFormControlRecord::UpdateControlAppearance(CFormModel* model) const {
  CPdfiumDocument* document = model ? model->GetPdfDocument() : nullptr;
  if (!document || !control_ || !GetWidget()) return false;
  bool complete = false;
  return CPdfiumFieldAppearance::Generate(document, control_, false, &complete) && complete;
}

CPdfiumStream* CFormControlRecord::GetControlNormalIcon() const {
  return control_ && GetWidget() ? GetSingleImageXObject(control_->GetNormalIcon()) : nullptr;
}

CPdfiumStream* CFormControlRecord::GetControlRolloverIcon() const {
  return control_ && GetWidget() ? GetSingleImageXObject(control_->GetRolloverIcon()) : nullptr;
}

CPdfiumStream* CFormControlRecord::GetControlDownIcon() const {
  return control_ && GetWidget() ? GetSingleImageXObject(control_->GetDownIcon()) : nullptr;
}

void CFormControlRecord::SetIcon(const char* key, CPdfiumStream* image, CEngineDocument* document) {
  CPdfiumDictionary* widget = GetWidget();
  if (!widget || !image || !document) return;
  CAnnotMKDict(GetOrCreateMK(widget)).SetMKIconImage(key, image, document);
}

void CFormControlRecord::SetControlNormalIcon(CPdfiumStream* image, CEngineDocument* document) {
  SetIcon("I", image, document);
}

void CFormControlRecord::SetControlRolloverIcon(CPdfiumStream* image, CEngineDocument* document) {
  SetIcon("RI", image, document);
}

void CFormControlRecord::SetControlDownIcon(CPdfiumStream* image, CEngineDocument* document) {
  SetIcon("IX", image, document);
}

CAnnotMKDict CFormControlRecord::GetControlMK(CPdfiumObjectList* objects) const {
  const CPdfiumDictionary* widget = control_ ? GetWidget() : nullptr;
  if (!widget || !objects) return CAnnotMKDict();
  return CAnnotMKDict(widget->GetDictFor("MK"));
}

void CFormControlRecord::SetControlMK(const CAnnotMKDict& mk, CPdfiumObjectList* objects) {
  CPdfiumDictionary* widget = GetWidget();
  CPdfiumDictionary* dict = mk.GetDict();
  if (!widget || !objects || !dict || widget->GetDictFor("MK") == dict) return;
  widget->SetFor("MK", dict, dict->IsDirect() ? nullptr : objects);
}

CIconFitDict CFormControlRecord::GetControlIconFit(CPdfiumObjectList* objects) const {
  const CPdfiumDictionary* widget = control_ ? GetWidget() : nullptr;
  if (!widget) return CIconFitDict();
  const CPdfiumDictionary* mk = widget->GetDictFor("MK");
  if (CPdfiumDictionary* fit = mk ? mk->GetDictFor("IF") : nullptr) return CIconFitDict(fit);
  if (!objects) return CIconFitDict();
  CPdfiumDictionary* made = objects->NewIndirect<CPdfiumDictionary>();
  if (made) made->MarkModified();
  return CIconFitDict(made);
}

void CFormControlRecord::SetControlIconFit(const CIconFitDict& fit, CPdfiumObjectList* objects) {
  CPdfiumDictionary* widget = GetWidget();
  if (!widget || !objects || !fit.GetDict()) return;
  CAnnotMKDict(GetOrCreateMK(widget)).SetMKIconFit(fit, objects);
}

CAnnotHandle* CFormControlRecord::GetControlAnnotHandle(CPageAnnotList* list) {
  CPdfiumDictionary* widget = control_ ? GetWidget() : nullptr;
  if (!widget) return nullptr;
  if (list) {
    if (CAnnotHandle* listed = list->FindAnnotByDict(widget)) return listed;
  }
  if (handle_ && (GetAnnotObjNum(handle_) != widget->GetObjNum() || handle_->GetDict() != widget)) {
    DestroyAnnotHandle(handle_);
    handle_ = nullptr;
  }
  if (!handle_) {
    CPdfiumInterForm* form = control_->GetField() ? control_->GetField()->GetForm() : nullptr;
    CPdfiumDocument* document = form ? form->GetDocument() : nullptr;
    handle_ = NewAnnotHandle(new CPdfiumAnnot(widget, document), true);
    SetAnnotObjectList(handle_, document);
  }
  return handle_;
}

void CFormControlRecord::SetControlPage(CPdfiumDictionary* pageDict, CPdfiumObjectList* objects) {
  CPdfiumDictionary* widget = GetWidget();
  if (!widget || !pageDict || pageDict->IsDirect() || !objects) return;
  if (widget->GetDictFor("P") == pageDict) return;
  widget->SetFor("P", pageDict, objects);
}

int CFormControlRecord::GetControlPageIndex(CPdfiumDocument* document) const {
  const CPdfiumDictionary* widget = GetWidget();
  const CPdfiumDictionary* page = widget ? widget->GetDictFor("P") : nullptr;
  if (!document || !page || page->IsDirect()) return -1;
  return document->GetPageIndex(page->GetObjNum());
}

std::shared_ptr<CFormControlRecord> CFormControlRecord::DuplicateControl(CFormModel* model) const {
  CPdfiumInterForm* form = model ? model->GetPlatformForm() : nullptr;
  CPdfiumDictionary* widget = GetWidget();
  CPdfiumFormField* field = control_ ? control_->GetField() : nullptr;
  if (!form || !widget || !field || !field->GetFieldDict()) return nullptr;
  if (field->GetFieldCode() == PdfiumFieldCode::kSignature) return nullptr;
  std::shared_ptr<CFormFieldRecord> record = model->FindFieldsByName(field->GetFullName()).empty()
                                                 ? nullptr
                                                 : model->FindFieldsByName(field->GetFullName()).front();
  if (form->GetControlByDict(widget) == control_) {
    if (auto own = model->FindFieldByWidget(widget)) record = own;
  }
  if (!record || !record->GetPlatformField()) return nullptr;
  // The copy holds the widget's own entries; a widget merged into its
  // field leaves the field entries behind.
  CPdfiumDictionary* added = form->GetDocument()->NewIndirect<CPdfiumDictionary>();
  if (!added) return nullptr;
  static constexpr const char* kFieldKeys[] = {"FT", "Ff", "T", "TU", "TM", "V", "DV", "Kids", "Parent", "P", "Opt"};
  for (size_t i = 0; i < widget->GetCount(); ++i) {
    const CPdfiumByteString& key = widget->GetKeyAt(i);
    bool skip = false;
    for (const char* fieldKey : kFieldKeys) skip = skip || key == fieldKey;
    if (skip) continue;
    if (auto value = PdfiumCloneObject(widget->GetValueAt(i))) added->SetFor(key.AsView(), std::move(value));
  }
  return model->AddWidgetToField(record, added);
}

void PrepareButtonState(CPdfiumDictionary* widget, int mode) {
  CPdfiumDictionary* parent = widget ? widget->GetDictFor("Parent") : nullptr;
  CPdfiumArray* kids = parent ? parent->GetArrayFor("Kids") : nullptr;
  if (!kids || parent->GetNameFor("FT") != "Btn") return;
  const uint32_t flags = static_cast<uint32_t>(parent->GetIntegerFor("Ff"));
  const bool radio = flags & pdfium_field_flags::kRadio;
  const bool shares = !radio || (flags & pdfium_field_flags::kRadiosInUnison);
  std::vector<const char*> kinds;
  if (mode == 3) {
    kinds = {"N", "D", "R"};
  } else if (mode >= 0 && mode <= 2) {
    kinds = {mode == 0 ? "N" : mode == 1 ? "D" : "R"};
  } else {
    return;
  }
  const CPdfiumArray* opt = parent->GetArrayFor("Opt");
  std::vector<CPdfiumWideString> exports;
  for (size_t i = 0; i < kids->GetCount(); ++i) {
    CPdfiumDictionary* kid = kids->GetDictAt(i);
    CPdfiumDictionary* ap = kid ? kid->GetDictFor("AP") : nullptr;
    if (!ap) continue;
    bool first = true;
    for (const char* kind : kinds) {
      CPdfiumDictionary* states = ap->GetDictFor(kind);
      if (!states) continue;
      CPdfiumByteString onState;
      for (size_t k = 0; k < states->GetCount() && onState.IsEmpty(); ++k) {
        if (states->GetKeyAt(k) != "Off") onState = states->GetKeyAt(k);
      }
      if (onState.IsEmpty()) continue;
      CPdfiumWideString exportValue;
      if (!opt) {
        exportValue = CPdfiumWideString::FromLatin1(onState.AsView());
      } else {
        char* end = nullptr;
        const long index = std::strtol(onState.c_str(), &end, 10);
        if (end != onState.c_str() && index >= 0 && static_cast<size_t>(index) < opt->GetCount()) {
          exportValue = opt->GetUnicodeTextAt(static_cast<size_t>(index));
        }
      }
      if (first) exports.push_back(exportValue);
      first = false;
      size_t stateIndex = i;
      if (shares) {
        for (size_t e = 0; e < exports.size(); ++e) {
          if (exports[e] == exportValue) {
            stateIndex = e;
            break;
          }
        }
      }
      const CPdfiumByteString newName = CPdfiumByteString::FormatInteger(static_cast<int64_t>(stateIndex));
      if (kid->KeyExist("AS") && kid->GetNameFor("AS") != "Off" && kind == kinds.front()) {
        kid->SetNewFor<CPdfiumName>("AS", newName);
      }
      if (newName != onState) {
        if (auto value = PdfiumCloneObject(states->GetObjectFor(onState.AsView()))) {
          states->RemoveFor(onState.AsView());
          states->SetFor(newName.AsView(), std::move(value));
        }
      }
    }
  }
  if (exports.empty()) return;
  auto array = std::make_unique<CPdfiumArray>();
  for (const CPdfiumWideString& value : exports) array->Append(CPdfiumString::FromUnicodeText(value.AsView()));
  parent->SetFor("Opt", std::move(array));
}
