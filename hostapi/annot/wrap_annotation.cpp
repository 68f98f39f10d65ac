/*
 * Chooses the public class for an engine annotation and builds the object around its handle.
 * AnnotTypeOfHandle maps the engine's subtype, refined by intent or by a form model lookup, to a
 * public type or to -1; WrapAnnotation then creates the class of that type. The remaining
 * functions work on the link between object and handle: two reach the handle through private
 * QueryInterface ids, one sets the handle's object list, and one destroys the handle if it is
 * owned.
 */
#include "hostapi/annot/wrap_annotation.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_annotation_classes.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"

namespace {

// The type of a Widget: only one the form model knows is wrapped.
int32_t WidgetType(CEngineDocument* document, CAnnotHandle* handle) {
  // The document is used unchecked because AnnotTypeOfHandle has already refused a null one.
  CFormModel* model = document->GetFormModel();
  const CPdfiumDictionary* dict = handle->GetDict();
  if (!model || !dict) return -1;
  // A hit in either lookup is enough; the second runs only when the first finds no field for this
  // dictionary.
  if (model->FindFieldByWidget(dict) || model->FindFieldOfWidgetAnywhere(dict)) return kPdfAnnotWidget;
  return -1;
}

// The nothrow form makes a failed allocation come back as null instead of an exception. The
// constructor does not run in that case, so the handle is left untouched.
template <class Class>
IPdfAnnotation* Make(CEngineDocument* document, CAnnotHandle* handle, bool owns) {
  return new (std::nothrow) Class(document, handle, owns);
}

}  // namespace

// The result depends on the intent and the form model at the time of the call. An object that is
// already wrapped keeps its class when these change later.
int32_t AnnotTypeOfHandle(CEngineDocument* document, CAnnotHandle* handle) {
  if (!document || !handle) return -1;
  switch (GetAnnotSubtypeCodeOfHandle(handle)) {
    case kAnnotText: return kPdfAnnotText;
    case kAnnotLink: return kPdfAnnotLink;
    case kAnnotFreeText:
      // Intents other than 1 and 2, including a missing one if the engine reports it as another
      // number, fall back to plain FreeText.
      switch (GetFreeTextIntent(handle)) {
        case 1: return kPdfAnnotFreeTextCallout;
        case 2: return kPdfAnnotFreeTextTypewriter;
        default: return kPdfAnnotFreeText;
      }
    // Intent 0 gives LineArrow and every other value gives LineDimension.
    case kAnnotLine: return GetLineIntent(handle) == 0 ? kPdfAnnotLineArrow : kPdfAnnotLineDimension;
    case kAnnotSquare: return kPdfAnnotSquare;
    case kAnnotCircle: return kPdfAnnotCircle;
    case kAnnotPolygon:
      // Intent 1 is a cloud and 2 has no public class, so it answers -1; the rest, 0 among them,
      // count as a dimension polygon.
      switch (GetPolygonIntent(handle)) {
        case 1: return kPdfAnnotPolygonCloud;
        case 2: return -1;
        default: return kPdfAnnotPolygonDimension;
      }
    case kAnnotPolyLine: return kPdfAnnotPolyLine;
    case kAnnotHighlight: return kPdfAnnotHighlight;
    case kAnnotUnderline: return kPdfAnnotUnderline;
    case kAnnotSquiggly: return kPdfAnnotSquiggly;
    case kAnnotStrikeOut: return kPdfAnnotStrikeOut;
    case kAnnotStamp: return kPdfAnnotStamp;
    case kAnnotCaret: return kPdfAnnotCaret;
    case kAnnotInk: return kPdfAnnotInk;
    case kAnnotPopup: return kPdfAnnotPopup;
    case kAnnotFileAttachment: return kPdfAnnotFileAttachment;
    case kAnnotSound: return kPdfAnnotSound;
    case kAnnotMovie: return kPdfAnnotMovie;
    case kAnnotWidget: return WidgetType(document, handle);
    case kAnnotScreen: return kPdfAnnotScreen;
    case kAnnotPrinterMark: return kPdfAnnotPrinterMark;
    case kAnnotTrapNet: return kPdfAnnotTrapNet;
    case kAnnotWatermark: return kPdfAnnotWatermark;
    case kAnnot3D: return kPdfAnnot3D;
    case kAnnotRedact: return kPdfAnnotRedact;
    // An unlisted subtype is still wrapped, as an unknown annotation. That differs from -1, which
    // means no object at all.
    default: return kPdfAnnotUnknown;
  }
}

IPdfAnnotation* WrapAnnotation(CEngineDocument* document, CAnnotHandle* handle, bool ownsHandle) {
  const int32_t type = AnnotTypeOfHandle(document, handle);
  // Must come before the cast below, since -1 is not a type to create. The last error is left
  // alone, which lets a caller tell this null from a failed allocation.
  if (type < 0) return nullptr;
  IPdfAnnotation* object = nullptr;
  // A new public type needs a case here as well as in AnnotTypeOfHandle. Without one the object
  // stays null and the failure is reported as out of memory.
  switch (static_cast<PdfAnnotType>(type)) {
    case kPdfAnnotUnknown: object = Make<CPdfUnknownAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotText: object = Make<CPdfTextAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotLink: object = Make<CPdfLinkAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotFreeText: object = Make<CPdfFreeTextAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotFreeTextCallout: object = Make<CPdfFreeTextCalloutAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotFreeTextTypewriter:
      object = Make<CPdfFreeTextTypewriterAnnotation>(document, handle, ownsHandle);
      break;
    case kPdfAnnotLineDimension: object = Make<CPdfLineDimensionAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotLineArrow: object = Make<CPdfLineArrowAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotSquare: object = Make<CPdfSquareAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotCircle: object = Make<CPdfCircleAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotPolygonDimension: object = Make<CPdfPolygonAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotPolyLine: object = Make<CPdfPolyLineAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotPolygonCloud: object = Make<CPdfPolygonCloudAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotHighlight: object = Make<CPdfHighlightAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotUnderline: object = Make<CPdfUnderlineAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotSquiggly: object = Make<CPdfSquigglyAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotStrikeOut: object = Make<CPdfStrikeOutAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotStamp: object = Make<CPdfStampAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotCaret: object = Make<CPdfCaretAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotInk: object = Make<CPdfInkAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotPopup: object = Make<CPdfPopupAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotFileAttachment: object = Make<CPdfFileAttachmentAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotWidget: object = Make<CPdfWidgetAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotWatermark: object = Make<CPdfWatermarkAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotSound: object = Make<CPdfSoundAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotMovie: object = Make<CPdfMovieAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotScreen: object = Make<CPdfScreenAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotPrinterMark: object = Make<CPdfPrinterMarkAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotTrapNet: object = Make<CPdfTrapNetAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnot3D: object = Make<CPdf3DAnnotation>(document, handle, ownsHandle); break;
    case kPdfAnnotRedact: object = Make<CPdfRedactAnnotation>(document, handle, ownsHandle); break;
  }
  // Nothing here destroys the handle on failure, even when ownsHandle is true, so it remains with
  // the caller.
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

CAnnotHandle* GetAnnotHandleOf(IPdfUnknown* annotation) {
  if (!annotation) return nullptr;
  void* out = nullptr;
  // The private id is answered by annotation objects only, so a false answer marks a foreign
  // object and gives null. The pointer is borrowed and must not be released as a reference.
  if (!annotation->QueryInterface(kPdfAnnotHandleId, &out)) return nullptr;
  return static_cast<CAnnotHandle*>(out);
}

void DisownAnnotHandle(IPdfUnknown* annotation) {
  // The id serves as a command here: there is no out pointer to fill, and the answer is ignored.
  if (annotation) annotation->QueryInterface(kPdfAnnotDisownId, nullptr);
}

void BindAnnotHandle(CAnnotHandle* handle, CEngineDocument* document) {
  // A null document sets a null object list on the handle instead of keeping the earlier one.
  if (handle) SetAnnotObjectList(handle, document ? document->GetPdfDocument() : nullptr);
}

void ReleaseAnnotHandle(CAnnotHandle* handle, bool owns) {
  // A borrowed handle is left alone because a page list holds it; destroying it here would leave
  // that list with a dangling pointer.
  if (owns) DestroyAnnotHandle(handle);
}
