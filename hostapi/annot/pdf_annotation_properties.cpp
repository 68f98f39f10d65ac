/*
 * Chooses and creates the property object that fits an annotation, and implements the fixed print
 * slots of watermarks. The usual path goes from the handle's subtype to a kind and from the kind
 * to a class; widgets leave it early for their own factory. A getter that already knows its kind
 * can enter at the second step. Failures come back as null or false, in most cases with the last
 * error set.
 */
#include "hostapi/annot/pdf_annotation_properties.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_fixed_print.h"
#include "hostapi/annot/pdf_property_classes.h"
#include "hostapi/annot/pdf_widget_properties.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/fixed_print_dict.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"

namespace {

// Gives the classes one creation path, since they share a constructor signature. The object starts
// with one reference, which belongs to the caller; a failed allocation gives null and is reported
// by the caller of this helper.
template <class Class>
IPdfAnnotationProperties* Make(CEngineDocument* document, CAnnotHandle* handle, int32_t kind) {
  return new (std::nothrow) Class(document, handle, kind);
}

}  // namespace

// Several subtypes can share a kind: a square and a circle both give kPdfPropertiesSquareCircle.
// The callout and typewriter kinds are never returned, as free text maps to the plain kind here;
// they have to be asked for by name.
int32_t PropertiesKindOfHandle(const CAnnotHandle* handle) {
  switch (GetAnnotSubtypeCodeOfHandle(handle)) {
    case kAnnotText: return kPdfPropertiesText;
    case kAnnotLink: return kPdfPropertiesLink;
    case kAnnotFreeText: return kPdfPropertiesFreeText;
    case kAnnotLine: return kPdfPropertiesLine;
    case kAnnotSquare:
    case kAnnotCircle: return kPdfPropertiesSquareCircle;
    case kAnnotPolygon: return kPdfPropertiesPolygon;
    case kAnnotPolyLine: return kPdfPropertiesPolyLine;
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut: return kPdfPropertiesTextMarkup;
    case kAnnotStamp: return kPdfPropertiesStamp;
    case kAnnotCaret: return kPdfPropertiesCaret;
    case kAnnotInk: return kPdfPropertiesInk;
    case kAnnotFileAttachment: return kPdfPropertiesFileAttachment;
    case kAnnotWatermark: return kPdfPropertiesWatermark;
    case kAnnotPopup: return kPdfPropertiesPopup;
    case kAnnotRedact: return kPdfPropertiesRedact;
    // No class stands for -1, so NewPropertiesOfKind would answer it with kNotImplemented.
    // NewAnnotProperties therefore tests for widgets before it asks for a kind.
    case kAnnotWidget: return -1;
    default: return kPdfPropertiesOther;
  }
}

// The kind is not compared with the handle's subtype, so the choice is the caller's.
// NewTypedProperties casts the result statically to its interface, so each kind must keep creating
// a class that implements the interface its getter expects. A new kind needs a case here as well
// as in the subtype mapping if it is to be found by subtype.
IPdfAnnotationProperties* NewPropertiesOfKind(CEngineDocument* document, CAnnotHandle* handle, int32_t kind) {
  // A missing document or handle gives null and leaves the last error as it was.
  if (!document || !handle) return nullptr;
  IPdfAnnotationProperties* object = nullptr;
  switch (kind) {
    case kPdfPropertiesText: object = Make<CPdfIconProperties<IPdfTextProperties>>(document, handle, kind); break;
    case kPdfPropertiesStamp: object = Make<CPdfIconProperties<IPdfStampProperties>>(document, handle, kind); break;
    case kPdfPropertiesFileAttachment:
      object = Make<CPdfIconProperties<IPdfFileAttachmentProperties>>(document, handle, kind);
      break;
    case kPdfPropertiesTextMarkup: object = Make<CPdfTextMarkupProperties>(document, handle, kind); break;
    case kPdfPropertiesCaret: object = Make<CPdfCaretProperties>(document, handle, kind); break;
    case kPdfPropertiesLink: object = Make<CPdfLinkProperties>(document, handle, kind); break;
    case kPdfPropertiesFreeText:
      object = Make<CPdfFreeTextProperties>(document, handle, kind);
      break;
    case kPdfPropertiesFreeTextCallout:
      object = Make<CPdfFreeTextCalloutProperties>(document, handle, kind);
      break;
    case kPdfPropertiesFreeTextTypewriter:
      object = Make<CPdfFreeTextTypewriterProperties>(document, handle, kind);
      break;
    case kPdfPropertiesLine: object = Make<CPdfLineProperties>(document, handle, kind); break;
    case kPdfPropertiesSquareCircle:
      object = Make<CPdfSquareCircleProperties>(document, handle, kind);
      break;
    case kPdfPropertiesPolygon:
      object = Make<CPdfPolygonProperties>(document, handle, kind);
      break;
    case kPdfPropertiesPolyLine:
      object = Make<CPdfPolyLineProperties>(document, handle, kind);
      break;
    case kPdfPropertiesInk: object = Make<CPdfInkProperties>(document, handle, kind); break;
    case kPdfPropertiesWatermark:
      object = Make<CPdfWatermarkProperties>(document, handle, kind);
      break;
    case kPdfPropertiesRedact:
      object = Make<CPdfRedactProperties>(document, handle, kind);
      break;
    // These two kinds have no slots beyond the shared ones, so the plain class serves both;
    // GetKind still tells them apart, because the kind is passed on.
    case kPdfPropertiesPopup:
    case kPdfPropertiesOther: object = Make<CPdfAnnotationProperties>(document, handle, kind); break;
    default:
      // The widget classes are not part of this build.
      SetPdfLastError(PdfErrorCode::kNotImplemented);
      return nullptr;
  }
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

IPdfAnnotationProperties* NewAnnotProperties(CEngineDocument* document, CAnnotHandle* handle) {
  if (!document || !handle) return nullptr;
  if (GetAnnotSubtypeCodeOfHandle(handle) == kAnnotWidget) return NewWidgetProperties(document, handle);
  return NewPropertiesOfKind(document, handle, PropertiesKindOfHandle(handle));
}

IPdfFixedPrint* CPdfWatermarkProperties::GetFixedPrint() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Handle() || !Document()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // The leading :: is needed, as the member of the same name would otherwise hide the engine
  // function.
  return WrapFixedPrint(::GetFixedPrint(Handle(), Document()->GetPdfDocument()));
}

bool CPdfWatermarkProperties::SetFixedPrint(IPdfFixedPrint* fixedPrint) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!Handle() || !Document()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  // Null is refused before the engine is called, so it leaves the annotation's entry unchanged.
  if (!fixedPrint) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // An object of the host's own carries no dictionary: FixedPrint goes.
  ::SetFixedPrint(Handle(), UnwrapFixedPrint(fixedPrint), Document()->GetPdfDocument());
  return true;
}
