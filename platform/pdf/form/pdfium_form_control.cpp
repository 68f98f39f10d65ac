#include "platform/pdf/form/pdfium_form_control.h"

#include "platform/pdf/annot/pdfium_field_attr.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

namespace {

// The state dictionary of AP N; null when N is a stream or absent.
const CPdfiumDictionary* NormalStates(const CPdfiumDictionary* widget) {
  const CPdfiumDictionary* ap = PdfiumDictOrEmpty(widget).GetDictFor("AP");
  const CPdfiumObject* normal = ap ? ap->GetDirectObjectFor("N") : nullptr;
  return normal ? normal->AsDictionary() : nullptr;
}

}  // namespace

CPdfiumFormControl::CPdfiumFormControl(CPdfiumFormField* field, CPdfiumDictionary* widget)
    : field_(field), widget_(widget) {}

CPdfiumFormControl::~CPdfiumFormControl() = default;

CPdfiumRect CPdfiumFormControl::GetRect() const {
  CPdfiumRect rect = PdfiumDictOrEmpty(widget_).GetRectFor("Rect");
  rect.Normalize();
  return rect;
}

CPdfiumByteString CPdfiumFormControl::GetOnStateName() const {
  const CPdfiumDictionary* normal = NormalStates(widget_);
  if (!normal) return CPdfiumByteString();
  for (size_t i = 0; i < normal->GetCount(); ++i) {
    if (normal->GetKeyAt(i) != "Off") return normal->GetKeyAt(i);
  }
  return CPdfiumByteString();
}

CPdfiumByteString CPdfiumFormControl::GetCheckedAPState() const {
  CPdfiumByteString onState = GetOnStateName();
  const CPdfiumObject* opt = field_->GetFieldAttr("Opt");
  if (opt && opt->GetDirect() && opt->GetDirect()->IsArray()) {
    CPdfiumByteString indexName = CPdfiumByteString::FormatInteger(field_->GetControlIndex(this));
    const CPdfiumDictionary* normal = NormalStates(widget_);
    if (normal && normal->KeyExist(indexName.AsView())) return indexName;
  }
  return onState.IsEmpty() ? CPdfiumByteString("Yes") : onState;
}

CPdfiumWideString CPdfiumFormControl::GetExportValue() const {
  CPdfiumWideString value;
  const CPdfiumObject* opt = field_->GetFieldAttr("Opt");
  const CPdfiumArray* array = opt && opt->GetDirect() ? opt->GetDirect()->AsArray() : nullptr;
  int index = field_->GetControlIndex(this);
  if (array && index >= 0) {
    value = array->GetUnicodeTextAt(static_cast<size_t>(index));
  } else {
    value = CPdfiumWideString::FromLatin1(GetOnStateName().AsView());
  }
  return value.IsEmpty() ? CPdfiumWideString(L"Yes") : value;
}

bool CPdfiumFormControl::IsChecked() const {
  CPdfiumByteString onState = GetOnStateName();
  if (onState.IsEmpty()) return false;
  return PdfiumDictOrEmpty(widget_).GetNameFor("AS") == onState;
}

bool CPdfiumFormControl::IsDefaultChecked() const {
  CPdfiumByteString onState = GetOnStateName();
  if (onState.IsEmpty()) return false;
  const CPdfiumObject* dv = field_->GetFieldAttr("DV");
  const CPdfiumObject* direct = dv ? dv->GetDirect() : nullptr;
  return direct && (direct->IsName() || direct->IsString()) && direct->GetString() == onState;
}

void CPdfiumFormControl::SetChecked(bool checked) {
  if (!widget_) return;
  CPdfiumByteString state = checked ? GetCheckedAPState() : CPdfiumByteString("Off");
  if (widget_->GetNameFor("AS") == state && widget_->KeyExist("AS")) return;
  widget_->SetNewFor<CPdfiumName>("AS", state);
}

PdfiumHighlightingMode CPdfiumFormControl::GetHighlightingMode() const {
  CPdfiumByteString mode = PdfiumDictOrEmpty(widget_).GetNameFor("H");
  if (mode == "N") return PdfiumHighlightingMode::kNone;
  if (mode == "O") return PdfiumHighlightingMode::kOutline;
  if (mode == "P") return PdfiumHighlightingMode::kPush;
  if (mode == "T") return PdfiumHighlightingMode::kToggle;
  return PdfiumHighlightingMode::kInvert;
}

std::string_view CPdfiumFormControl::HighlightingModeName(PdfiumHighlightingMode mode) {
  switch (mode) {
    case PdfiumHighlightingMode::kNone:
      return "N";
    case PdfiumHighlightingMode::kOutline:
      return "O";
    case PdfiumHighlightingMode::kPush:
      return "P";
    case PdfiumHighlightingMode::kToggle:
      return "T";
    case PdfiumHighlightingMode::kInvert:
      break;
  }
  return "I";
}

CPdfiumAppearanceSettings CPdfiumFormControl::GetMK() const {
  return CPdfiumAppearanceSettings(PdfiumDictOrEmpty(widget_).GetDictFor("MK"));
}

CPdfiumDefaultAppearance CPdfiumFormControl::GetDefaultAppearance() const {
  if (const CPdfiumObject* da = PdfiumGetInheritedAttr(widget_, "DA")) {
    return CPdfiumDefaultAppearance(da->GetDirect() ? da->GetDirect()->GetString() : CPdfiumByteString());
  }
  if (const CPdfiumObject* da = PdfiumGetInheritedAttr(field_->GetFieldDict(), "DA")) {
    return CPdfiumDefaultAppearance(da->GetDirect() ? da->GetDirect()->GetString() : CPdfiumByteString());
  }
  CPdfiumInterForm* form = field_->GetForm();
  return form ? form->GetDefaultAppearance() : CPdfiumDefaultAppearance();
}

CPdfiumFont* CPdfiumFormControl::GetDefaultControlFont() const {
  CPdfiumInterForm* form = field_->GetForm();
  if (!form) return nullptr;
  CPdfiumByteString name = GetDefaultAppearance().GetFontName();
  if (name.IsEmpty()) return nullptr;
  if (CPdfiumFont* font = form->GetFormFont(name)) return font;
  const CPdfiumDictionary* page = PdfiumDictOrEmpty(widget_).GetDictFor("P");
  const CPdfiumDictionary* resources = page ? page->GetDictFor("Resources") : nullptr;
  const CPdfiumDictionary* fonts = resources ? resources->GetDictFor("Font") : nullptr;
  CPdfiumDictionary* fontDict = fonts ? fonts->GetDictFor(name.AsView()) : nullptr;
  return fontDict ? form->LoadFont(fontDict) : nullptr;
}

int CPdfiumFormControl::GetControlAlignment() const {
  const CPdfiumDictionary* starts[] = {widget_, field_->GetFieldDict()};
  for (const CPdfiumDictionary* start : starts) {
    const CPdfiumObject* q = PdfiumGetInheritedAttr(start, "Q");
    if (q && q->GetDirect() && q->GetDirect()->IsNumber()) return q->GetDirect()->GetInteger();
  }
  CPdfiumInterForm* form = field_->GetForm();
  return form ? form->GetFormAlignment() : 0;
}
