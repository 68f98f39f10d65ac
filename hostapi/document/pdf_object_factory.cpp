/*
 * Creates new PDF objects for one document and returns them as interface objects. Forms and
 * pattern cells come from the document's resource cache and file specifications are indirect
 * dictionaries in it, while actions and measures are built apart and moved into their wrapper. The
 * artefact forms extend a plain form from CreateFormXObject, and their public variants differ only
 * in the kind they pass. CreateMeasure needs number format objects, such as those from
 * CreateNumberFormat, to exist first. Failure is a null result, and not every method sets the last
 * error with it.
 */
#include "hostapi/document/pdf_object_factory.h"

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "pdf/annot/engine/measure_dict.h"
#include "pdf/annot/engine/number_format.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/pdf_actions.h"
#include "hostapi/base/pdf_embedded_file.h"
#include "hostapi/document/pdf_font_resource_list.h"
#include "hostapi/document/pdf_image_resource_list.h"
#include "hostapi/base/pdf_file_description.h"
#include "hostapi/base/pdf_measure.h"
#include "hostapi/base/pdf_number_formats.h"
#include "hostapi/annot/pdf_comment_factory.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "hostapi/annot/pdf_default_style.h"
#include "hostapi/pageobjects/pdf_color_space.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "pdf/annot/engine/da_string.h"
#include "api/std_wide_string.h"
#include "pdf/actions/action_dict.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_resource_cache.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_form.h"
#include "hostapi/base/private_ids.h"

namespace {

// The placeholder action dictionary of a public kind with its engine type;
// null for a kind above 8.
std::unique_ptr<CPdfiumDictionary> PlaceholderAction(uint32_t kind, CPdfiumObjectList* list, int32_t* code) {
  // Each case sets the engine code together with the dictionary, so the two cannot disagree.
  // Launch, SubmitForm and ImportData also receive the object list, which the other kinds do
  // without.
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
  // The private id yields the dictionary itself and not an interface, so the result is cast
  // directly and never released.
  if (!format || !format->QueryInterface(kPdfNumberFormatId, &out) || !out) return CTypedDictHandle();
  CTypedDictHandle array = NewArrayHandle();
  // The copy keeps the measure independent: a later change to the format object does not reach it,
  // and both can be freed separately.
  array.GetArray()->Append(static_cast<CPdfiumDictionary*>(out)->Clone());
  return array;
}

}  // namespace

IPdfUnknown* CPdfObjectFactory::CreateFormXObject(const PdfRect* box) {
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  CPdfResourceCache* cache = pdf ? document_->GetResourceCache() : nullptr;
  // The cache is looked up only when a platform document exists, so this one test covers a missing
  // document as well as a missing cache.
  if (!cache || !box) return nullptr;
  CPdfiumForm* form = cache->CreateFormXObject(pdf, CastToEngineRect(*box));
  return form ? CreateFormXObjectRef(form, document_, false) : nullptr;
}

// The kind must not be null. It is written twice, as the Private name and as the name of the
// optional content group.
IPdfUnknown* CPdfObjectFactory::CreateArtifactForm(const PdfRect* box, IPdfStream* settings, const char* kind) {
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!pdf) return nullptr;
  // The settings are read first, so that a stream that fails or ends
  // early leaves the document as it was.
  std::vector<uint8_t> bytes;
  if (settings) {
    bool complete = false;
    // Reading starts from the beginning wherever the caller left the stream. A partial read is
    // refused even if some bytes arrived.
    if (settings->Seek(0, 0) < 0 || !ReadHostStream(settings, &bytes, &complete) || !complete) return nullptr;
  }
  // This wrapper is temporary and is released on return; a second one over the same form is made
  // at the end. The engine form must therefore not depend on the first wrapper for its life.
  PdfRef<IPdfUnknown> made(CreateFormXObject(box));
  CPdfiumForm* form = GetEngineFormXObject(made.Get());
  CPdfiumDictionary* dict = form && form->GetStream() ? form->GetStream()->GetDict() : nullptr;
  if (!dict) return nullptr;

  // SetNewFor returns the child it made, so the chained calls nest. For a watermark the form ends
  // up with PieceInfo holding ADBE_CompoundType, which holds Private with the name Watermark.
  auto* compound = dict->SetNewFor<CPdfiumDictionary>("PieceInfo")->SetNewFor<CPdfiumDictionary>("ADBE_CompoundType");
  compound->SetNewFor<CPdfiumName>("Private", kind);
  // With no settings stream, or an empty one, the DocSettings entry is left out.
  if (!bytes.empty()) {
    auto streamDict = std::make_unique<CPdfiumDictionary>();
    // The length has to be taken before the bytes are moved into the stream below, after which the
    // vector can no longer be relied on for it.
    streamDict->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(bytes.size()));
    // PDF allows streams only as indirect objects, so the settings are added to the document and
    // the dictionary refers to them.
    auto* data = pdf->NewIndirect<CPdfiumStream>(std::move(streamDict));
    if (data) {
      data->SetData(std::move(bytes), false);
      compound->SetFor("DocSettings", data, pdf);
    }
  }

  // The OC entry ties the form's visibility to optional content. It holds a membership dictionary,
  // whose OCGs entry holds the group described below.
  auto* membership = dict->SetNewFor<CPdfiumDictionary>("OC");
  membership->SetNewFor<CPdfiumName>("Type", "OCMD");
  auto* group = membership->SetNewFor<CPdfiumDictionary>("OCGs");
  group->SetNewFor<CPdfiumString>("Name", CPdfiumByteString(std::string(kind)));
  group->SetNewFor<CPdfiumName>("Type", "OCG");
  auto* usage = group->SetNewFor<CPdfiumDictionary>("Usage");
  // Export, Print and View each get their own state, all ON, so the form starts out shown in each
  // of these uses.
  usage->SetNewFor<CPdfiumDictionary>("Export")->SetNewFor<CPdfiumName>("ExportState", "ON");
  usage->SetNewFor<CPdfiumDictionary>("PageElement")->SetNewFor<CPdfiumName>("Subtype", "FG");
  usage->SetNewFor<CPdfiumDictionary>("Print")->SetNewFor<CPdfiumName>("PrintState", "ON");
  usage->SetNewFor<CPdfiumDictionary>("View")->SetNewFor<CPdfiumName>("ViewState", "ON");
  return CreateFormXObjectRef(form, document_, false);
}

IPdfUnknown* CPdfObjectFactory::CreateWatermarkForm(const PdfRect* box, IPdfStream* settings) {
  return CreateArtifactForm(box, settings, "Watermark");
}
IPdfUnknown* CPdfObjectFactory::CreateBackgroundForm(const PdfRect* box, IPdfStream* settings) {
  return CreateArtifactForm(box, settings, "Background");
}
IPdfUnknown* CPdfObjectFactory::CreateHeaderForm(const PdfRect* box, IPdfStream* settings) {
  return CreateArtifactForm(box, settings, "Header");
}
IPdfUnknown* CPdfObjectFactory::CreateBatesForm(const PdfRect* box, IPdfStream* settings) {
  return CreateArtifactForm(box, settings, "BatesN");
}

IPdfUnknown* CPdfObjectFactory::CreateFont() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The document is not checked here. A list is made even without one, and its GetFont then
  // answers null.
  auto* list = new (std::nothrow) CPdfFontResourceList(document_);
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

IPdfUnknown* CPdfObjectFactory::CreateImage() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* list = new (std::nothrow) CPdfImageResourceList(document_);
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

IPdfUnknown* CPdfObjectFactory::CreateAnnotationCreator() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewCommentFactory(document_);
}

IPdfFileSpec* CPdfObjectFactory::CreateFileSpec() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  // The dictionary belongs to the document as an indirect object, and the wrapper only refers to
  // it.
  CPdfiumDictionary* dict = pdf ? pdf->NewIndirect<CPdfiumDictionary>() : nullptr;
  if (!dict) return nullptr;
  return NewFileSpecObject(dict, document_);
}

IPdfActionBase* CPdfObjectFactory::CreateAction(uint32_t kind) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Kinds past the last known one are refused first, so that a null action further down can be
  // reported as lack of memory.
  if (kind > kPdfActionJavaScript) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  int32_t code = 0;
  std::unique_ptr<CPdfiumDictionary> dict = PlaceholderAction(kind, pdf, &code);
  // The dictionary moves into the action object together with the code that PlaceholderAction
  // stored for its kind.
  IPdfActionBase* action = dict ? MakeActionObject(code, std::move(dict), document_) : nullptr;
  if (!action) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return action;
}
IPdfDefaultStyle* CPdfObjectFactory::CreateDefaultStyle() {
  // Unlike the font and image lists, a style is refused outright when there is no document.
  if (!document_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewDefaultStyle(document_);
}

IPdfUnknown* CPdfObjectFactory::CreateDefaultAppearance() {
  if (!document_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return WrapDefaultAppearance(NewDAString(CPdfiumByteString()));
}
// The accepted families are the bits set in 0x80E, which are 1, 2, 3 and 11. Family 2 shifts the
// mask to 0x203, whose lowest bit is set, and passes; family 4 gives 0x80 and is refused. The
// bound of 11 is tested first because shifting a 32-bit value by 32 or more is undefined.
IPdfUnknown* CPdfObjectFactory::CreateColorSpace(uint32_t family) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // DeviceGray, DeviceRGB, DeviceCMYK and Pattern only.
  if (family > 11 || ((0x80Eu >> family) & 1u) == 0) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  IPdfColorSpace* space = CreateStockColorSpace(family);
  // The last error is set again from the result, so whatever was left there while the colour space
  // was made does not show.
  SetPdfLastError(space ? PdfErrorCode::kSuccess : PdfErrorCode::kOutOfMemory);
  return space;
}

IPdfUnknown* CPdfObjectFactory::CreateTilingPattern(const PdfRect* box, uint32_t xStep, uint32_t yStep) {
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  CPdfResourceCache* cache = pdf ? document_->GetResourceCache() : nullptr;
  if (!cache || !box) return nullptr;
  // Coloured (PaintType 1) cells at constant spacing (TilingType 2).
  CPdfiumForm* cell = cache->CreateTilingPattern(pdf, CastToEngineRect(*box), static_cast<float>(xStep),
                                                 static_cast<float>(yStep), 1, 2);
  // The cell is returned as a form object like that of CreateFormXObject, so its content is
  // reached in the same way.
  return cell ? CreateFormXObjectRef(cell, document_, false) : nullptr;
}

IPdfNumberFormat* CPdfObjectFactory::CreateNumberFormat(IPdfWideString* label, float factor) {
  // The format is the only element of an array the list owns; the format
  // object keeps the list.
  auto* list = new (std::nothrow) CPdfNumberFormats(NewArrayHandle());
  if (!list) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // The handle has to refer to the list's own array, because the format appended through it is
  // read back from the list.
  CTypedDictHandle array = list->Array();
  AppendNumberFormat(array, CPdfiumWideString(ReadWideArgument(label)), factor);
  // The array started empty, so the new format is at index 0.
  IPdfNumberFormat* format = list->GetAt(0);
  // This drops the reference from creation. It must come after GetAt, since until then nothing
  // else keeps the list alive.
  list->Release();
  return format;
}

IPdfMeasure* CPdfObjectFactory::CreateMeasure(IPdfWideString* ratio, IPdfUnknown* x, IPdfUnknown* distance,
                                              IPdfUnknown* area) {
  CTypedDictHandle xArray = CopiedFormatArray(x);
  CTypedDictHandle dArray = CopiedFormatArray(distance);
  CTypedDictHandle aArray = CopiedFormatArray(area);
  // All three formats are required. A null argument or an object of another sort left its handle
  // empty, and one such handle rejects the call before a measure is built.
  if (!xArray.Get() || !dArray.Get() || !aArray.Get()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // The copied arrays are moved into the measure, so these local handles must not be used
  // afterwards.
  CTypedDictHandle measure = NewRLMeasure(CPdfiumWideString(ReadWideArgument(ratio)), std::move(xArray),
                                          std::move(dArray), std::move(aArray));
  auto* object = new (std::nothrow) CPdfMeasure(std::move(measure));
  SetPdfLastError(object ? PdfErrorCode::kSuccess : PdfErrorCode::kOutOfMemory);
  return object;
}
