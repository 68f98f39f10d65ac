#pragma once

// The public annotation objects: one object per annotation a host touches,
// whose interface follows the annotation's subtype and intent. GetKind names
// the interface; the subtype interfaces extend IPdfAnnotation in one line of
// inheritance, so the object pointer is the subtype interface pointer.
// Every operation from slot 5 on clears the last error first, except
// GetKind. A handle that is gone answers 0x80131509; a null string argument
// 0x80070057; a result that cannot be allocated 0x8007000e. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_annotation_properties.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfMarkup;

// What GetKind answers.
enum PdfAnnotType : int32_t {
  kPdfAnnotUnknown = 0,
  kPdfAnnotText = 1,
  kPdfAnnotLink = 2,
  kPdfAnnotFreeText = 3,
  kPdfAnnotFreeTextCallout = 4,
  kPdfAnnotFreeTextTypewriter = 5,
  kPdfAnnotLineDimension = 6,
  kPdfAnnotLineArrow = 7,
  kPdfAnnotSquare = 8,
  kPdfAnnotCircle = 9,
  kPdfAnnotPolygonDimension = 10,
  kPdfAnnotPolyLine = 11,
  kPdfAnnotPolygonCloud = 12,
  kPdfAnnotHighlight = 13,
  kPdfAnnotUnderline = 14,
  kPdfAnnotSquiggly = 15,
  kPdfAnnotStrikeOut = 16,
  kPdfAnnotStamp = 17,
  kPdfAnnotCaret = 18,
  kPdfAnnotInk = 19,
  kPdfAnnotPopup = 20,
  kPdfAnnotFileAttachment = 21,
  kPdfAnnotWidget = 22,
  kPdfAnnotWatermark = 23,
  kPdfAnnotSound = 24,
  kPdfAnnotMovie = 25,
  kPdfAnnotScreen = 26,
  kPdfAnnotPrinterMark = 27,
  kPdfAnnotTrapNet = 28,
  kPdfAnnot3D = 29,
  kPdfAnnotRedact = 30,
};

class IPdfAnnotation : public IPdfUnknown {
 public:
  // Slot 5. The annotation dictionary's object number; 0 when direct.
  virtual uint32_t GetObjectNumber() = 0;
  virtual uint32_t GetFlags() = 0;                         // slot 6: F, 0 when absent
  virtual bool SetFlags(uint32_t flags) = 0;               // slot 7
  virtual IPdfByteString* GetModDate() = 0;                // slot 8: M as stored
  virtual bool SetModDate(IPdfByteString* date) = 0;       // slot 9: no date check
  virtual IPdfWideString* GetContents() = 0;               // slot 10
  virtual bool SetContents(IPdfWideString* text) = 0;      // slot 11
  // Slot 12. A new markup view for a markup subtype; null with the last
  // error 0 for other subtypes.
  virtual IPdfMarkup* GetMarkup() = 0;
  // Slot 13. The annotation's property object; null when none can be made.
  virtual IPdfAnnotationProperties* GetProperties() = 0;
  // Slot 14. The object's PdfAnnotType; leaves the last error as it was.
  virtual int32_t GetKind() = 0;
  // Slot 15. A deep copy in the same document, on no page, owned by the new
  // object; null when it cannot be copied or wrapped.
  virtual IPdfAnnotation* Clone() = 0;
  // Slot 16. One plus the index of the page P names; 0 without one.
  virtual uint32_t GetPageIndex() = 0;
  virtual bool HasKey(IPdfByteString* key) = 0;                       // slot 17
  virtual bool SetName(IPdfByteString* key, IPdfByteString* value) = 0;  // slot 18: a name value
  virtual IPdfByteString* GetString(IPdfByteString* key) = 0;         // slot 19: the value as a string
};

// The subtype interfaces. Their own operations start at slot 20.
class IPdfTextAnnotation : public IPdfAnnotation {};
class IPdfLinkAnnotation : public IPdfAnnotation {};
class IPdfFreeTextAnnotation : public IPdfAnnotation {};
class IPdfFreeTextCalloutAnnotation : public IPdfAnnotation {};
class IPdfFreeTextTypewriterAnnotation : public IPdfAnnotation {};
class IPdfLineDimensionAnnotation : public IPdfAnnotation {};
class IPdfLineArrowAnnotation : public IPdfAnnotation {};
class IPdfSquareAnnotation : public IPdfAnnotation {};
class IPdfCircleAnnotation : public IPdfAnnotation {};
class IPdfPolygonAnnotation : public IPdfAnnotation {};
class IPdfPolyLineAnnotation : public IPdfAnnotation {};
class IPdfPolygonCloudAnnotation : public IPdfAnnotation {};
class IPdfHighlightAnnotation : public IPdfAnnotation {};
class IPdfUnderlineAnnotation : public IPdfAnnotation {};
class IPdfSquigglyAnnotation : public IPdfAnnotation {};
class IPdfStrikeOutAnnotation : public IPdfAnnotation {};
class IPdfStampAnnotation : public IPdfAnnotation {};
class IPdfCaretAnnotation : public IPdfAnnotation {};
class IPdfInkAnnotation : public IPdfAnnotation {};
class IPdfPopupAnnotation : public IPdfAnnotation {};
class IPdfFileAttachmentAnnotation : public IPdfAnnotation {};
class IPdfWidgetAnnotation : public IPdfAnnotation {};
class IPdfWatermarkAnnotation : public IPdfAnnotation {};
class IPdfSoundAnnotation : public IPdfAnnotation {};
class IPdfMovieAnnotation : public IPdfAnnotation {};
class IPdfScreenAnnotation : public IPdfAnnotation {};
class IPdfPrinterMarkAnnotation : public IPdfAnnotation {};
class IPdfTrapNetAnnotation : public IPdfAnnotation {};
class IPdf3DAnnotation : public IPdfAnnotation {};
class IPdfRedactAnnotation : public IPdfAnnotation {};

class IPdfAnnotationCursor;

// A snapshot list of annotation objects (the replies of a markup
// annotation); it holds one reference on each. Its operations leave the
// last error as it was; it must outlive its cursors.
class IPdfAnnotationEnumerator : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                     // slot 5
  virtual IPdfAnnotationCursor* GetHead() = 0;   // slot 6: before the first element
  virtual IPdfAnnotationCursor* GetTail() = 0;   // slot 7: behind the last element
  virtual int64_t GetCount() = 0;                // slot 8
};

// A cursor over an IPdfAnnotationEnumerator.
class IPdfAnnotationCursor : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                          // slot 5
  virtual bool MovePrevious() = 0;                      // slot 6
  virtual IPdfAnnotation* GetCurrent() = 0;             // slot 7: a new reference, null off an element
  virtual bool IsEqual(IPdfAnnotationCursor* other) = 0;  // slot 8
  virtual bool Assign(IPdfAnnotationCursor* other) = 0;   // slot 9
  virtual IPdfAnnotationCursor* Clone() = 0;              // slot 10
};
