#include "pdf/annot/api/pdf_widget_properties.h"

#include <new>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/api/pdf_border_style.h"
#include "pdf/annot/api/pdf_color.h"
#include "pdf/annot/api/pdf_default_appearance.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_border_style.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_mk_dict.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"

namespace {

bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

// The property kind of a field type.
int32_t KindOfFieldType(int type) {
  switch (type) {
    case 1: return kPdfPropertiesPushButton;
    case 2: return kPdfPropertiesCheckBox;
    case 3: return kPdfPropertiesRadioButton;
    case 4: return kPdfPropertiesComboBox;
    case 5: return kPdfPropertiesListBox;
    case 6: return kPdfPropertiesTextField;
    case 7: return kPdfPropertiesSignature;
    default: return -1;
  }
}

}  // namespace

IPdfAnnotationProperties* NewWidgetProperties(CEngineDocument* document, CAnnotHandle* handle) {
  CFormModel* model = document ? document->GetFormModel() : nullptr;
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  std::shared_ptr<CFormFieldRecord> field = model && dict ? model->FindFieldByWidget(dict) : nullptr;
  const int32_t kind = field ? KindOfFieldType(field->GetFieldType()) : -1;
  if (kind < 0) {
    SetPdfLastError(PdfErrorCode::kNotImplemented);
    return nullptr;
  }
  auto* object = new (std::nothrow) CPdfWidgetProperties(document, handle, kind, std::move(field));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

CPdfWidgetProperties::CPdfWidgetProperties(CEngineDocument* document, CAnnotHandle* handle, int32_t kind,
                                           std::shared_ptr<CFormFieldRecord> field)
    : CPdfPropertiesBase(document, handle, kind), field_(std::move(field)) {}

CPdfWidgetProperties::~CPdfWidgetProperties() = default;

bool CPdfWidgetProperties::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Handle() || Fail(PdfErrorCode::kInvalidOperation);
}

IPdfColor* CPdfWidgetProperties::GetMKColor(bool background) {
  if (!Enter()) return nullptr;
  const CAnnotMKDict mk = WrapAnnotMK(Handle(), nullptr);
  std::vector<float> components;
  const bool found = background ? mk.GetMKBackgroundColor(&components) : mk.GetMKBorderColor(&components);
  if (!found || components.empty()) return nullptr;
  return NewDeviceColor(components);
}

// The colour goes into MK in its own space, so that a gray or CMYK colour
// is kept rather than dropped or read as RGB.
bool CPdfWidgetProperties::SetMKColor(bool background, IPdfColor* color) {
  if (!Enter()) return false;
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  if (!objects) return Fail(PdfErrorCode::kInvalidOperation);
  const char* key = background ? "BG" : "BC";
  if (!color) {
    CAnnotMKDict mk = WrapAnnotMK(Handle(), nullptr);
    if (background) {
      mk.RemoveMKBackgroundColor();
    } else {
      mk.RemoveMKBorderColor();
    }
    return true;
  }
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return Fail(PdfErrorCode::kInvalidArgument);
  SetPdfLastError(PdfErrorCode::kSuccess);
  CAnnotMKDict mk = WrapAnnotMK(Handle(), objects);
  CPdfiumDictionary* dict = mk.GetDict();
  if (!dict) return Fail(PdfErrorCode::kInvalidOperation);
  if (components.size() == 3) {
    if (background) {
      mk.SetMKBackgroundColor(components);
    } else {
      mk.SetMKBorderColor(components);
    }
  } else {
    auto array = std::make_unique<CPdfiumArray>();
    for (float value : components) array->Append(std::make_unique<CPdfiumNumber>(value));
    dict->SetFor(key, std::move(array));
  }
  SetMKEntry(Handle(), mk, objects);
  return true;
}

IPdfColor* CPdfWidgetProperties::GetBackgroundColor() { return GetMKColor(true); }
bool CPdfWidgetProperties::SetBackgroundColor(IPdfColor* color) { return SetMKColor(true, color); }
IPdfColor* CPdfWidgetProperties::GetBorderColor() { return GetMKColor(false); }
bool CPdfWidgetProperties::SetBorderColor(IPdfColor* color) { return SetMKColor(false, color); }

IPdfBorderStyle* CPdfWidgetProperties::GetBorderStyle() {
  if (!Enter()) return nullptr;
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  return WrapBorderStyle(GetWidgetBorderStyle(Handle(), objects), objects);
}

bool CPdfWidgetProperties::SetBorderStyle(IPdfBorderStyle* style) {
  if (!Enter()) return false;
  if (!style) return Fail(PdfErrorCode::kInvalidArgument);
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  // A style of the host's own carries no dictionary: BS is removed.
  SetWidgetBorderStyle(Handle(), UnwrapBorderStyle(style), objects);
  return true;
}

IPdfWideString* CPdfWidgetProperties::GetDefaultStyle() {
  if (!Enter()) return nullptr;
  IPdfWideString* text = NewWideStringFromCString(field_ ? field_->GetFieldDefaultStyle().AsView() : L"");
  if (!text) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return text;
}

bool CPdfWidgetProperties::SetDefaultStyle(IPdfWideString* style) {
  if (!Enter()) return false;
  if (!style) return Fail(PdfErrorCode::kInvalidArgument);
  if (!field_) return Fail(PdfErrorCode::kInvalidOperation);
  field_->SetFieldDefaultStyle(CPdfiumWideString(ReadWideArgument(style)));
  return true;
}

IPdfDefaultAppearance* CPdfWidgetProperties::GetDefaultAppearance() {
  if (!Enter()) return nullptr;
  return WrapDefaultAppearance(GetFieldDefaultAppearance(Handle()));
}

bool CPdfWidgetProperties::SetDefaultAppearance(IPdfDefaultAppearance* appearance) {
  if (!Enter()) return false;
  if (!appearance) return Fail(PdfErrorCode::kInvalidArgument);
  if (const CDAString* record = UnwrapDefaultAppearance(appearance)) SetFieldDefaultAppearance(Handle(), record);
  return true;
}

IPdfUnknown* CPdfWidgetProperties::GetFont() {
  if (Enter()) SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

bool CPdfWidgetProperties::SetFont(IPdfUnknown*) {
  if (!Enter()) return false;
  return Fail(PdfErrorCode::kNotImplemented);
}
