/*
 * Picks the properties object that fits a widget's form field and implements the properties for
 * text alignment and check style. NewWidgetProperties follows document, form model and widget
 * dictionary to the field, and the field's type number then selects class and kind. The property
 * methods clear the last error first, check that the annotation handle is still there, and report
 * failure through the last error as well as the return value.
 */
#include "hostapi/annot/pdf_widget_properties.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_push_button_properties.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/model/engine_document.h"

namespace {

// The false also serves functions returning uint32_t, where it becomes 0.
bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

template <class Class>
IPdfAnnotationProperties* Make(CEngineDocument* document, CAnnotHandle* handle, int32_t kind,
                               std::shared_ptr<CFormFieldRecord> field) {
  // Without memory this gives null, which NewWidgetProperties turns into kOutOfMemory.
  return new (std::nothrow) Class(document, handle, kind, std::move(field));
}

// The object of a field type's class.
IPdfAnnotationProperties* MakeOfFieldType(int type, CEngineDocument* document, CAnnotHandle* handle,
                                          std::shared_ptr<CFormFieldRecord> field) {
  // Types 4, 5 and 7 share the plain widget class and differ only in the kind they are given.
  switch (type) {
    case 1:
      return Make<CPdfPushButtonWidgetProperties>(document, handle, kPdfPropertiesPushButton, std::move(field));
    case 2: return Make<CPdfCheckBoxWidgetProperties>(document, handle, kPdfPropertiesCheckBox, std::move(field));
    case 3:
      return Make<CPdfRadioButtonWidgetProperties>(document, handle, kPdfPropertiesRadioButton, std::move(field));
    case 4: return Make<CPdfWidgetProperties>(document, handle, kPdfPropertiesComboBox, std::move(field));
    case 5: return Make<CPdfWidgetProperties>(document, handle, kPdfPropertiesListBox, std::move(field));
    case 6: return Make<CPdfTextFieldWidgetProperties>(document, handle, kPdfPropertiesTextField, std::move(field));
    case 7: return Make<CPdfWidgetProperties>(document, handle, kPdfPropertiesSignature, std::move(field));
    default: return nullptr;
  }
}

// The range has to match the cases of MakeOfFieldType. A type let through here without a case
// there would come back null and be reported as lack of memory.
bool KnownFieldType(int type) { return type >= 1 && type <= 7; }

}  // namespace

IPdfAnnotationProperties* NewWidgetProperties(CEngineDocument* document, CAnnotHandle* handle) {
  CFormModel* model = document ? document->GetFormModel() : nullptr;
  const CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  std::shared_ptr<CFormFieldRecord> field = model && dict ? model->FindFieldByWidget(dict) : nullptr;
  // Any missing link, be it document, model, dictionary or field, ends as type 0 and so as
  // kNotImplemented. The type is read before `field` is moved away below.
  const int type = field ? field->GetFieldType() : 0;
  if (!KnownFieldType(type)) {
    SetPdfLastError(PdfErrorCode::kNotImplemented);
    return nullptr;
  }
  IPdfAnnotationProperties* object = MakeOfFieldType(type, document, handle, std::move(field));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

uint32_t CPdfTextFieldWidgetProperties::GetQuadding() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Handle()) return Fail(PdfErrorCode::kInvalidOperation);
  const int32_t q = GetAnnotQuadding(Handle());
  // Negative values read as 0, so -1 gives 0 while 2 stays 2. A failure also returns 0; only the
  // last error tells them apart.
  return q > 0 ? static_cast<uint32_t>(q) : 0;
}

bool CPdfTextFieldWidgetProperties::SetQuadding(uint32_t q) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Handle()) return Fail(PdfErrorCode::kInvalidOperation);
  // PDF knows 0, 1 and 2 for left, centred and right. The argument is unsigned, so one comparison
  // covers the range.
  if (q > 2) return Fail(PdfErrorCode::kFormatError);
  SetAnnotQuadding(Handle(), static_cast<int32_t>(q));
  return true;
}

template <class Interface>
uint32_t CPdfCheckStyleWidgetProperties<Interface>::GetCheckStyle() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The control is asked for only when there is a handle; either one missing leads to the same
  // error.
  const auto control = this->Handle() ? this->Control() : nullptr;
  if (!control) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    // The failure value is 1, not 0, and 1 is also a style SetCheckStyle accepts, so callers have
    // to look at the last error.
    return 1;
  }
  return static_cast<uint32_t>(control->GetCheckBoxStyle());
}

template <class Interface>
bool CPdfCheckStyleWidgetProperties<Interface>::SetCheckStyle(uint32_t style) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!this->Handle()) return Fail(PdfErrorCode::kInvalidOperation);
  // Styles 0 to 5 are accepted. The range is tested before the control is looked up, so style 6
  // gives kFormatError even when there is no control.
  if (style > 5) return Fail(PdfErrorCode::kFormatError);
  const auto control = this->Control();
  if (!control) return Fail(PdfErrorCode::kInvalidOperation);
  control->SetCheckBoxStyle(static_cast<int>(style));
  return true;
}

// The template's methods are defined in this source file, so other files can link only to the
// instantiations made here. A further interface needs its own line.
template class CPdfCheckStyleWidgetProperties<IPdfCheckBoxWidgetProperties>;
template class CPdfCheckStyleWidgetProperties<IPdfRadioButtonWidgetProperties>;
