/*
 * Binds each public annotation interface to a concrete class in layers. The base supplies lifetime
 * and common slots, the next layer adds the kind constant and a guarded way to make property
 * objects, and the final classes add what is special to a subtype. Those methods hold almost no
 * logic: they forward the handle, with the document where needed, to subtype_slots or ask for a
 * property object of a given kind. Subtypes with the same operations share one template, and the
 * aliases at the end give each its public class name.
 */
#pragma once

// The 31 public annotation classes, one per PdfAnnotType: each is the base
// over its subtype interface with its own GetKind constant and the
// subtype's operations from slot 20 on.

#include "api/public/pdf_annotation.h"
#include "hostapi/annot/pdf_annotation_base.h"
#include "hostapi/annot/pdf_annotation_properties.h"
#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_widget_properties.h"
#include "hostapi/annot/subtype_slots.h"

// The kind is fixed at compile time by the class chosen, not read from the annotation, so whoever
// creates the object must pick the class that fits the handle.
template <class Interface, PdfAnnotType Kind>
class CPdfAnnotationOf : public CPdfAnnotationBase<Interface> {
 public:
  using CPdfAnnotationBase<Interface>::CPdfAnnotationBase;
  int32_t GetKind() override { return Kind; }

 protected:
  ~CPdfAnnotationOf() override = default;
  // A property object of `kind` over this object's handle, in the typed
  // form of a subtype getter; 0x80131509 without a handle.
  template <class Properties>
  Properties* PropertiesOf(int32_t kind) {
    // The error is cleared first, so after a null result the last error tells why this call
    // failed. The handle must be checked before a property object is built on it.
    SetPdfLastError(PdfErrorCode::kSuccess);
    if (!this->Handle()) {
      SetPdfLastError(PdfErrorCode::kInvalidOperation);
      return nullptr;
    }
    // `this->` is needed because the base depends on a template parameter, and the compiler does
    // not look up plain names there.
    return NewTypedProperties<Properties>(this->Document(), this->Handle(), kind);
  }
};

// The subtypes without operations of their own.
template <class Interface, PdfAnnotType Kind>
class CPdfPlainAnnotation final : public CPdfAnnotationOf<Interface, Kind> {
 public:
  using CPdfAnnotationOf<Interface, Kind>::CPdfAnnotationOf;

 private:
  // Private in the final classes: objects are made on the heap and end through Release, whose
  // delete reaches this destructor because it is virtual. A local variable of the class would not
  // compile.
  ~CPdfPlainAnnotation() override = default;
};

// The review state and its model live on the annotation itself, so they are read and written
// through the handle alone, apart from the property object.
class CPdfTextAnnotation final : public CPdfAnnotationOf<IPdfTextAnnotation, kPdfAnnotText> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  // The template argument sets the interface returned and the constant sets the kind of object
  // made. The compiler does not check that the two belong together, so change them as a pair.
  IPdfTextProperties* GetTextProperties() override { return PropertiesOf<IPdfTextProperties>(kPdfPropertiesText); }
  int32_t GetStateModel() override { return subtype_slots::GetStateModel(Handle()); }
  bool SetStateModel(int32_t model) override { return subtype_slots::SetStateModel(Handle(), model); }
  int32_t GetState() override { return subtype_slots::GetState(Handle()); }
  bool SetState(int32_t state) override { return subtype_slots::SetState(Handle(), state); }

 private:
  ~CPdfTextAnnotation() override = default;
};

// Has action methods like Screen and Widget, but no additional actions, so it does not use their
// shared template. Actions and destinations take the document as well as the handle.
class CPdfLinkAnnotation final : public CPdfAnnotationOf<IPdfLinkAnnotation, kPdfAnnotLink> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  bool SetAction(IPdfActionList* actions) override { return subtype_slots::SetAction(Handle(), Document(), actions); }
  IPdfActionList* GetAction() override { return subtype_slots::GetAction(Handle(), Document()); }
  IPdfDestination* GetDest() override { return subtype_slots::GetDest(Handle(), Document()); }
  bool SetDest(IPdfDestination* destination) override {
    return subtype_slots::SetDest(Handle(), Document(), destination);
  }
  // A separate path to a URI action, beside the general action list above.
  IPdfURIAction* GetURIAction() override { return subtype_slots::GetURIAction(Handle(), Document()); }
  bool SetURIAction(IPdfURIAction* action) override { return subtype_slots::SetURIAction(Handle(), Document(), action); }
  IPdfLinkProperties* GetLinkProperties() override { return PropertiesOf<IPdfLinkProperties>(kPdfPropertiesLink); }

 private:
  ~CPdfLinkAnnotation() override = default;
};

class CPdfFreeTextAnnotation final : public CPdfAnnotationOf<IPdfFreeTextAnnotation, kPdfAnnotFreeText> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfFreeTextProperties* GetFreeTextProperties() override {
    return PropertiesOf<IPdfFreeTextProperties>(kPdfPropertiesFreeText);
  }

 private:
  ~CPdfFreeTextAnnotation() override = default;
};

// Callout and typewriter are separate public kinds with their own property interfaces, so they do
// not derive from the plain free text class.
class CPdfFreeTextCalloutAnnotation final
    : public CPdfAnnotationOf<IPdfFreeTextCalloutAnnotation, kPdfAnnotFreeTextCallout> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfFreeTextCalloutProperties* GetFreeTextCalloutProperties() override {
    return PropertiesOf<IPdfFreeTextCalloutProperties>(kPdfPropertiesFreeTextCallout);
  }

 private:
  ~CPdfFreeTextCalloutAnnotation() override = default;
};

class CPdfFreeTextTypewriterAnnotation final
    : public CPdfAnnotationOf<IPdfFreeTextTypewriterAnnotation, kPdfAnnotFreeTextTypewriter> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfFreeTextTypewriterProperties* GetFreeTextTypewriterProperties() override {
    return PropertiesOf<IPdfFreeTextTypewriterProperties>(kPdfPropertiesFreeTextTypewriter);
  }

 private:
  ~CPdfFreeTextTypewriterAnnotation() override = default;
};

// Serves the dimension and arrow lines, which differ in interface and kind but hand out the same
// line properties.
template <class Interface, PdfAnnotType Kind>
class CPdfLineAnnotation final : public CPdfAnnotationOf<Interface, Kind> {
 public:
  using CPdfAnnotationOf<Interface, Kind>::CPdfAnnotationOf;
  IPdfLineProperties* GetLineProperties() override {
    // Inside a template the word `template` is needed here; without it the compiler would read the
    // `<` after PropertiesOf as a comparison.
    return this->template PropertiesOf<IPdfLineProperties>(kPdfPropertiesLine);
  }

 private:
  ~CPdfLineAnnotation() override = default;
};

// Square and Circle use one property interface and one property kind. Callers tell them apart by
// GetKind or by the getter's name, not by the property object.
class CPdfSquareAnnotation final : public CPdfAnnotationOf<IPdfSquareAnnotation, kPdfAnnotSquare> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfSquareCircleProperties* GetSquareProperties() override {
    return PropertiesOf<IPdfSquareCircleProperties>(kPdfPropertiesSquareCircle);
  }

 private:
  ~CPdfSquareAnnotation() override = default;
};

class CPdfCircleAnnotation final : public CPdfAnnotationOf<IPdfCircleAnnotation, kPdfAnnotCircle> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfSquareCircleProperties* GetCircleProperties() override {
    return PropertiesOf<IPdfSquareCircleProperties>(kPdfPropertiesSquareCircle);
  }

 private:
  ~CPdfCircleAnnotation() override = default;
};

// Polygon and PolygonCloud share the Polygon reading of IT.
template <class Interface, PdfAnnotType Kind>
class CPdfPolygonAnnotationOf final : public CPdfAnnotationOf<Interface, Kind> {
 public:
  using CPdfAnnotationOf<Interface, Kind>::CPdfAnnotationOf;
  // Both polygon classes return the same property kind. The plain polygon alias at the end of the
  // file reports kPdfAnnotPolygonDimension as its kind.
  IPdfPolygonProperties* GetPolygonProperties() override {
    return this->template PropertiesOf<IPdfPolygonProperties>(kPdfPropertiesPolygon);
  }
  // The flag picks how the intent is read and written: false for polygons, true for polylines.
  // Getter and setter must pass the same value, or an intent would be written by one reading and
  // read back by the other.
  uint32_t GetIntent() override { return subtype_slots::GetIntent(this->Handle(), false); }
  bool SetIntent(uint32_t intent) override { return subtype_slots::SetIntent(this->Handle(), false, intent); }

 private:
  ~CPdfPolygonAnnotationOf() override = default;
};

class CPdfPolyLineAnnotation final : public CPdfAnnotationOf<IPdfPolyLineAnnotation, kPdfAnnotPolyLine> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfPolyLineProperties* GetPolyLineProperties() override {
    return PropertiesOf<IPdfPolyLineProperties>(kPdfPropertiesPolyLine);
  }
  // Passes true where the polygon classes pass false, which selects the polyline reading of the
  // intent.
  uint32_t GetIntent() override { return subtype_slots::GetIntent(Handle(), true); }
  bool SetIntent(uint32_t intent) override { return subtype_slots::SetIntent(Handle(), true, intent); }

 private:
  ~CPdfPolyLineAnnotation() override = default;
};

// Highlight, Underline, Squiggly and StrikeOut.
template <class Interface, PdfAnnotType Kind>
class CPdfTextMarkupAnnotation final : public CPdfAnnotationOf<Interface, Kind> {
 public:
  using CPdfAnnotationOf<Interface, Kind>::CPdfAnnotationOf;
  // All four text markups return the same kind of property object; only the interface and GetKind
  // differ.
  IPdfTextMarkupProperties* GetTextMarkupProperties() override {
    return this->template PropertiesOf<IPdfTextMarkupProperties>(kPdfPropertiesTextMarkup);
  }

 private:
  ~CPdfTextMarkupAnnotation() override = default;
};

class CPdfStampAnnotation final : public CPdfAnnotationOf<IPdfStampAnnotation, kPdfAnnotStamp> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfStampProperties* GetStampProperties() override { return PropertiesOf<IPdfStampProperties>(kPdfPropertiesStamp); }

 private:
  ~CPdfStampAnnotation() override = default;
};

class CPdfCaretAnnotation final : public CPdfAnnotationOf<IPdfCaretAnnotation, kPdfAnnotCaret> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfCaretProperties* GetCaretProperties() override { return PropertiesOf<IPdfCaretProperties>(kPdfPropertiesCaret); }

 private:
  ~CPdfCaretAnnotation() override = default;
};

class CPdfInkAnnotation final : public CPdfAnnotationOf<IPdfInkAnnotation, kPdfAnnotInk> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfInkProperties* GetInkProperties() override { return PropertiesOf<IPdfInkProperties>(kPdfPropertiesInk); }

 private:
  ~CPdfInkAnnotation() override = default;
};

// Has no property object of its own. The open flag needs just the handle, while the parent is
// another annotation and so needs the document too.
class CPdfPopupAnnotation final : public CPdfAnnotationOf<IPdfPopupAnnotation, kPdfAnnotPopup> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  bool GetOpen() override { return subtype_slots::GetOpen(Handle()); }
  bool SetOpen(bool open) override { return subtype_slots::SetOpen(Handle(), open); }
  IPdfAnnotation* GetParent() override { return subtype_slots::GetParent(Handle(), Document()); }
  bool SetParent(IPdfAnnotation* parent) override { return subtype_slots::SetParent(Handle(), Document(), parent); }

 private:
  ~CPdfPopupAnnotation() override = default;
};

class CPdfFileAttachmentAnnotation final
    : public CPdfAnnotationOf<IPdfFileAttachmentAnnotation, kPdfAnnotFileAttachment> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfFileAttachmentProperties* GetFileAttachmentProperties() override {
    return PropertiesOf<IPdfFileAttachmentProperties>(kPdfPropertiesFileAttachment);
  }
  // The attached file is reached from the annotation and not from its property object. The
  // document is passed along in both directions.
  IPdfFileSpec* GetFileSpec() override { return subtype_slots::GetFileSpec(Handle(), Document()); }
  bool SetFileSpec(IPdfFileSpec* fileSpec) override { return subtype_slots::SetFileSpec(Handle(), Document(), fileSpec); }

 private:
  ~CPdfFileAttachmentAnnotation() override = default;
};

// Screen and Widget: A and AA.
template <class Interface, PdfAnnotType Kind>
class CPdfActionAnnotationOf : public CPdfAnnotationOf<Interface, Kind> {
 public:
  using CPdfAnnotationOf<Interface, Kind>::CPdfAnnotationOf;
  // The same functions serve links, so an action list is handled alike for all three subtypes.
  bool SetAction(IPdfActionList* actions) override {
    return subtype_slots::SetAction(this->Handle(), this->Document(), actions);
  }
  IPdfActionList* GetAction() override { return subtype_slots::GetAction(this->Handle(), this->Document()); }
  // There is a getter only: the additional actions come back as one action object, and this class
  // has no method to replace them.
  IPdfAction* GetAdditionalActions() override {
    return subtype_slots::GetAdditionalActions(this->Handle(), this->Document());
  }

 protected:
  ~CPdfActionAnnotationOf() override = default;
};

// Adds nothing to the shared action class; it exists to fix the interface and the kind.
class CPdfScreenAnnotation final : public CPdfActionAnnotationOf<IPdfScreenAnnotation, kPdfAnnotScreen> {
 public:
  using CPdfActionAnnotationOf::CPdfActionAnnotationOf;

 private:
  ~CPdfScreenAnnotation() override = default;
};

class CPdfWidgetAnnotation final : public CPdfActionAnnotationOf<IPdfWidgetAnnotation, kPdfAnnotWidget> {
 public:
  using CPdfActionAnnotationOf::CPdfActionAnnotationOf;
  // Repeats the checks of PropertiesOf because widget properties come from their own factory, not
  // from the one that takes a property kind. Keep the order: clear the error, check the handle,
  // then create.
  IPdfWidgetProperties* GetWidgetProperties() override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    if (!Handle()) {
      SetPdfLastError(PdfErrorCode::kInvalidOperation);
      return nullptr;
    }
    return static_cast<IPdfWidgetProperties*>(NewWidgetProperties(Document(), Handle()));
  }

 private:
  ~CPdfWidgetAnnotation() override = default;
};

class CPdfWatermarkAnnotation final : public CPdfAnnotationOf<IPdfWatermarkAnnotation, kPdfAnnotWatermark> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfWatermarkProperties* GetWatermarkProperties() override {
    return PropertiesOf<IPdfWatermarkProperties>(kPdfPropertiesWatermark);
  }

 private:
  ~CPdfWatermarkAnnotation() override = default;
};

// Only the property getter is added here.
class CPdfRedactAnnotation final : public CPdfAnnotationOf<IPdfRedactAnnotation, kPdfAnnotRedact> {
 public:
  using CPdfAnnotationOf::CPdfAnnotationOf;
  IPdfRedactProperties* GetRedactProperties() override {
    return PropertiesOf<IPdfRedactProperties>(kPdfPropertiesRedact);
  }

 private:
  ~CPdfRedactAnnotation() override = default;
};

using CPdfUnknownAnnotation = CPdfPlainAnnotation<IPdfAnnotation, kPdfAnnotUnknown>;
using CPdfLineDimensionAnnotation = CPdfLineAnnotation<IPdfLineDimensionAnnotation, kPdfAnnotLineDimension>;
using CPdfLineArrowAnnotation = CPdfLineAnnotation<IPdfLineArrowAnnotation, kPdfAnnotLineArrow>;
using CPdfPolygonAnnotation = CPdfPolygonAnnotationOf<IPdfPolygonAnnotation, kPdfAnnotPolygonDimension>;
using CPdfPolygonCloudAnnotation = CPdfPolygonAnnotationOf<IPdfPolygonCloudAnnotation, kPdfAnnotPolygonCloud>;
using CPdfHighlightAnnotation = CPdfTextMarkupAnnotation<IPdfHighlightAnnotation, kPdfAnnotHighlight>;
using CPdfUnderlineAnnotation = CPdfTextMarkupAnnotation<IPdfUnderlineAnnotation, kPdfAnnotUnderline>;
using CPdfSquigglyAnnotation = CPdfTextMarkupAnnotation<IPdfSquigglyAnnotation, kPdfAnnotSquiggly>;
using CPdfStrikeOutAnnotation = CPdfTextMarkupAnnotation<IPdfStrikeOutAnnotation, kPdfAnnotStrikeOut>;
using CPdfSoundAnnotation = CPdfPlainAnnotation<IPdfSoundAnnotation, kPdfAnnotSound>;
using CPdfMovieAnnotation = CPdfPlainAnnotation<IPdfMovieAnnotation, kPdfAnnotMovie>;
using CPdfPrinterMarkAnnotation = CPdfPlainAnnotation<IPdfPrinterMarkAnnotation, kPdfAnnotPrinterMark>;
using CPdfTrapNetAnnotation = CPdfPlainAnnotation<IPdfTrapNetAnnotation, kPdfAnnotTrapNet>;
using CPdf3DAnnotation = CPdfPlainAnnotation<IPdf3DAnnotation, kPdfAnnot3D>;
