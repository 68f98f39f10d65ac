/*
 * Reads and writes the look of a form widget for the public API, turning engine values into host
 * objects and back. Every getter and setter runs Enter first and stops when it fails, then checks
 * its own arguments. MK, BS and DA are reached through the annotation handle, the default style
 * through the field record, and the font through the form control that FindWidgetControl looks up.
 * A refused setter reports its error code through Fail and answers false, while a getter with
 * nothing to give answers null.
 */
#include "hostapi/annot/widget_slots.h"

#include <utility>
#include <vector>

#include "api/last_error.h"
#include "hostapi/annot/slot_entry.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_border_style.h"
#include "hostapi/annot/pdf_color.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_border_style.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_mk_dict.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "hostapi/base/engine_font.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/text_object_font.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"

namespace widget_slots {
namespace {

using slot_entry::Enter;
using slot_entry::Fail;

// A missing document gives a null list: SetMKColor refuses it, while the border style operations
// pass it on to the engine.
CPdfiumObjectList* ObjectsOf(CEngineDocument* document) { return document ? document->GetPdfDocument() : nullptr; }

}  // namespace

std::shared_ptr<CFormControlRecord> FindWidgetControl(CFormFieldRecord* field, CAnnotHandle* handle) {
  const CPdfiumDictionary* widget = handle ? handle->GetDict() : nullptr;
  if (!field || !widget) return nullptr;
  // The attached control wins; the detached lookup runs only when no control of the field has this
  // dictionary as its widget.
  if (auto control = field->FindControlOfWidget(widget)) return control;
  return field->FindDetachedControl(widget);
}

IPdfColor* GetMKColor(CAnnotHandle* handle, bool background) {
  if (!Enter(handle)) return nullptr;
  const CAnnotMKDict mk = WrapAnnotMK(handle, nullptr);
  std::vector<float> components;
  const bool found = background ? mk.GetMKBackgroundColor(&components) : mk.GetMKBorderColor(&components);
  // A missing colour and an empty array both answer null, and no error code is set here for
  // either.
  if (!found || components.empty()) return nullptr;
  // Only the numbers are passed on, so their count has to tell the colour space: 1 is gray, 3 is
  // RGB and 4 is CMYK.
  return NewDeviceColor(components);
}

// The colour goes into MK in its own space, so that a gray or CMYK colour
// is kept rather than dropped or read as RGB.
bool SetMKColor(CEngineDocument* document, CAnnotHandle* handle, bool background, IPdfColor* color) {
  if (!Enter(handle)) return false;
  CPdfiumObjectList* objects = ObjectsOf(document);
  // This check comes before the null colour branch, so even a removal needs a document.
  if (!objects) return Fail(PdfErrorCode::kInvalidOperation);
  const char* key = background ? "BG" : "BC";
  // A null colour is a request to remove the entry, not an error.
  if (!color) {
    CAnnotMKDict mk = WrapAnnotMK(handle, nullptr);
    if (background) {
      mk.RemoveMKBackgroundColor();
    } else {
      mk.RemoveMKBorderColor();
    }
    return true;
  }
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return Fail(PdfErrorCode::kInvalidArgument);
  // Success is set again once the colour is read, so that nothing the read left in the last error
  // reaches the caller of a successful set.
  SetPdfLastError(PdfErrorCode::kSuccess);
  CAnnotMKDict mk = WrapAnnotMK(handle, objects);
  CPdfiumDictionary* dict = mk.GetDict();
  if (!dict) return Fail(PdfErrorCode::kInvalidOperation);
  if (components.size() == 3) {
    if (background) {
      mk.SetMKBackgroundColor(components);
    } else {
      mk.SetMKBorderColor(components);
    }
  } else {
    // The engine setters above are used for three components only; other counts are written as a
    // plain number array under the key. A CMYK background of 0, 1, 0, 0 becomes BG [0 1 0 0].
    auto array = std::make_unique<CPdfiumArray>();
    for (float value : components) array->Append(std::make_unique<CPdfiumNumber>(value));
    dict->SetFor(key, std::move(array));
  }
  // Runs last, once the colour is in the dictionary, and covers both branches above.
  SetMKEntry(handle, mk, objects);
  return true;
}

IPdfBorderStyle* GetBorderStyle(CEngineDocument* document, CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  CPdfiumObjectList* objects = ObjectsOf(document);
  return WrapBorderStyle(GetWidgetBorderStyle(handle, objects), objects);
}

// Unlike SetMKColor, null is refused here rather than taken as a removal.
bool SetBorderStyle(CEngineDocument* document, CAnnotHandle* handle, IPdfBorderStyle* style) {
  if (!Enter(handle)) return false;
  if (!style) return Fail(PdfErrorCode::kInvalidArgument);
  // A style of the host's own carries no dictionary: BS is removed.
  SetWidgetBorderStyle(handle, UnwrapBorderStyle(style), ObjectsOf(document));
  return true;
}

IPdfWideString* GetDefaultStyle(CAnnotHandle* handle, CFormFieldRecord* field) {
  if (!Enter(handle)) return nullptr;
  // Without a field the text is empty, not null, so past the Enter check a null result means that
  // the string could not be allocated.
  IPdfWideString* text = NewWideStringFromCString(field ? field->GetFieldDefaultStyle().AsView() : L"");
  if (!text) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return text;
}

bool SetDefaultStyle(CAnnotHandle* handle, CFormFieldRecord* field, IPdfWideString* style) {
  if (!Enter(handle)) return false;
  if (!style) return Fail(PdfErrorCode::kInvalidArgument);
  if (!field) return Fail(PdfErrorCode::kInvalidOperation);
  field->SetFieldDefaultStyle(CPdfiumWideString(ReadWideArgument(style)));
  return true;
}

IPdfDefaultAppearance* GetDefaultAppearance(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  return WrapDefaultAppearance(GetFieldDefaultAppearance(handle));
}

bool SetDefaultAppearance(CAnnotHandle* handle, IPdfDefaultAppearance* appearance) {
  if (!Enter(handle)) return false;
  if (!appearance) return Fail(PdfErrorCode::kInvalidArgument);
  // An appearance that unwraps to no engine record leaves DA as it was, and the call still answers
  // true.
  if (const CDAString* record = UnwrapDefaultAppearance(appearance)) SetFieldDefaultAppearance(handle, record);
  return true;
}

// The form keeps the fonts it loaded; the font object takes a cache
// reference of its own so that it stays valid after the form lets go.
IPdfFontObject* GetFont(CEngineDocument* document, CAnnotHandle* handle, CFormFieldRecord* field) {
  if (!Enter(handle)) return nullptr;
  const auto control = FindWidgetControl(field, handle);
  // A widget without a control and a control without a font answer different error codes, so the
  // host can tell the two apart.
  if (!control) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CPdfiumFont* font = control->GetControlDAFont();
  if (!font) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return nullptr;
  }
  if (CPdfiumFont* held = AcquireFont(font)) {
    // Passing true hands the acquired reference to the new object. If the object cannot be
    // created, the reference is still ours and must be released here.
    IPdfFontObject* object = CreateFontObject(document, held, true);
    if (!object) ReleaseFont(held);
    return object;
  }
  // Reached when no reference could be taken; false tells the object that it has none to give
  // back.
  return CreateFontObject(document, font, false);
}

bool SetFont(CEngineDocument* document, CAnnotHandle* handle, CFormFieldRecord* field, IPdfFontObject* font) {
  if (!Enter(handle)) return false;
  if (!font) return Fail(PdfErrorCode::kInvalidArgument);
  const auto control = FindWidgetControl(field, handle);
  if (!control) return Fail(PdfErrorCode::kInvalidArgument);
  // A font object of the host's own carries no engine font: nothing changes.
  if (CPdfiumFont* engine = GetEngineFont(font)) {
    // The form model is null when there is no document; the control receives it either way.
    control->SetControlDefaultAppearance(document ? document->GetFormModel() : nullptr, engine);
  }
  return true;
}

}  // namespace widget_slots
