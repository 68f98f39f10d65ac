/*
 * Makes new PDF objects for a document and wraps them for the API. A file specification starts as
 * a numbered object of the document, whereas actions, number formats and measures are built as
 * separate dictionaries or arrays and handed to their wrapper. Annotation creation is delegated to
 * a maker looked up in the page wiring. The operations this build lacks end in NotBuilt.
 */
#include "pdf/api/pdf_object_factory.h"

#include <memory>
#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/measure_dict.h"
#include "pdf/annot/engine/number_format.h"
#include "pdf/api/page_object_wiring.h"
#include "pdf/api/pdf_actions.h"
#include "pdf/api/pdf_file_description.h"
#include "pdf/api/pdf_measure.h"
#include "pdf/api/pdf_number_formats.h"
#include "pdf/api/std_wide_string.h"
#include "pdf/security/actions/action_dict.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

IPdfUnknown* NotBuilt() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

// The placeholder action dictionary of a public kind with its engine type;
// null for a kind above 8.
std::unique_ptr<CPdfiumDictionary> PlaceholderAction(uint32_t kind, CPdfiumObjectList* list, int32_t* code) {
  // Two numberings meet here: `kind` is the public one, and `code` receives the engine type that
  // MakeActionObject expects. The default branch leaves `code` as the caller set it.
  switch (kind) {
    case kPdfActionGoTo: *code = static_cast<int32_t>(PdfActionType::kGoTo); return CreateGoToActionDict();
    case kPdfActionLaunch: *code = static_cast<int32_t>(PdfActionType::kLaunch); return CreateLaunchActionDict(list);
    case kPdfActionURI: *code = static_cast<int32_t>(PdfActionType::kURI); return CreateUriActionDict();
    case kPdfActionHide: *code = static_cast<int32_t>(PdfActionType::kHide); return CreateHideActionDict();
    case kPdfActionNamed: *code = static_cast<int32_t>(PdfActionType::kNamed); return CreateNamedActionDict();
    case kPdfActionSubmitForm:
      *code = static_cast<int32_t>(PdfActionType::kSubmitForm);
      return CreateSubmitFormActionDict(list);
    case kPdfActionResetForm:
      *code = static_cast<int32_t>(PdfActionType::kResetForm);
      return CreateResetFormActionDict();
    case kPdfActionImportData:
      *code = static_cast<int32_t>(PdfActionType::kImportData);
      return CreateImportDataActionDict(list);
    case kPdfActionJavaScript:
      *code = static_cast<int32_t>(PdfActionType::kJavaScript);
      return CreateJavaScriptActionDict();
    default: return nullptr;
  }
}

// A one-element array holding a copy of a number format's dictionary;
// empty when `format` is not a number format of this library.
CTypedDictHandle CopiedFormatArray(IPdfUnknown* format) {
  void* out = nullptr;
  // The id is answered with an untyped dictionary pointer, which the cast below turns back into
  // its real type. An object that does not know the id ends here, before the cast.
  if (!format || !format->QueryInterface(kPdfNumberFormatId, &out) || !out) return CTypedDictHandle();
  CTypedDictHandle array = NewArrayHandle();
  // Cloning keeps the measure independent of the caller's number format, so a later change to one
  // does not reach the other.
  array.GetArray()->Append(static_cast<CPdfiumDictionary*>(out)->Clone());
  return array;
}

}  // namespace

IPdfUnknown* CPdfObjectFactory::CreateFormXObject(const PdfRect*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateWatermarkForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateBackgroundForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateHeaderForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateBatesForm(const PdfRect*, IPdfStream*) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateFont() { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateImage() { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateAnnotationCreator() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The maker is looked up on each call, so one wired after this factory was built is still found.
  // When there is none, NotBuilt replaces the kSuccess recorded above.
  const auto make = GetPageObjectWiring().createCommentFactory;
  if (!make) return NotBuilt();
  return make(document_);
}

IPdfFileSpec* CPdfObjectFactory::CreateFileSpec() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  // NewIndirect registers the dictionary with the document under an object number; only a plain
  // pointer to it is passed on to the wrapper.
  CPdfiumDictionary* dict = pdf ? pdf->NewIndirect<CPdfiumDictionary>() : nullptr;
  if (!dict) return nullptr;
  return NewFileSpecObject(dict, document_);
}

IPdfActionBase* CPdfObjectFactory::CreateAction(uint32_t kind) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Checked first so that an unknown kind reports kNotSupported. Past this point a null can be put
  // down to a failed creation, which is how the end of the method reports it.
  if (kind > kPdfActionJavaScript) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  int32_t code = 0;
  std::unique_ptr<CPdfiumDictionary> dict = PlaceholderAction(kind, pdf, &code);
  // Ownership of the dictionary moves into MakeActionObject; `dict` must not be used afterwards.
  IPdfActionBase* action = dict ? MakeActionObject(code, std::move(dict), document_) : nullptr;
  if (!action) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return action;
}
IPdfUnknown* CPdfObjectFactory::CreateDefaultAppearance() { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateColorSpace(uint32_t) { return NotBuilt(); }
IPdfUnknown* CPdfObjectFactory::CreateTilingPattern(const PdfRect*, uint32_t, uint32_t) { return NotBuilt(); }
IPdfNumberFormat* CPdfObjectFactory::CreateNumberFormat(IPdfWideString* label, float factor) {
  // The format is the only element of an array the list owns; the format
  // object keeps the list.
  auto* list = new (std::nothrow) CPdfNumberFormats(NewArrayHandle());
  if (!list) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // This handle must refer to the list's own array, because GetAt(0) reads back what is appended
  // through it.
  CTypedDictHandle array = list->Array();
  AppendNumberFormat(array, CPdfiumWideString(ReadWideArgument(label)), factor);
  IPdfNumberFormat* format = list->GetAt(0);
  // Drops the creating reference only after GetAt, when the format already keeps the list.
  // Released earlier, the list would be gone before the format could be fetched.
  list->Release();
  return format;
}

// All three formats are required: if x, distance or area is null or foreign, its array handle is
// empty and the whole call fails with kInvalidArgument. The ratio is not checked here. The copies
// already made are dropped with their handles.
IPdfMeasure* CPdfObjectFactory::CreateMeasure(IPdfWideString* ratio, IPdfUnknown* x, IPdfUnknown* distance,
                                              IPdfUnknown* area) {
  CTypedDictHandle xArray = CopiedFormatArray(x);
  CTypedDictHandle dArray = CopiedFormatArray(distance);
  CTypedDictHandle aArray = CopiedFormatArray(area);
  if (!xArray.Get() || !dArray.Get() || !aArray.Get()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // The three arrays are moved into the measure, so their local handles are spent after this call.
  CTypedDictHandle measure = NewRLMeasure(CPdfiumWideString(ReadWideArgument(ratio)), std::move(xArray),
                                          std::move(dArray), std::move(aArray));
  auto* object = new (std::nothrow) CPdfMeasure(std::move(measure));
  SetPdfLastError(object ? PdfErrorCode::kSuccess : PdfErrorCode::kOutOfMemory);
  return object;
}
