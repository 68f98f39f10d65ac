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

// The subtype interfaces. Their own operations start at slot 20. The
// property getters answer the same class as GetProperties, except that
// the FreeText callout and typewriter getters answer their own classes.

// Review-state model of a Text annotation (StateModel).
enum PdfStateModel : int32_t {
  kPdfStateModelMarked = 0,
  kPdfStateModelReview = 1,
  kPdfStateModelNone = 2,  // no StateModel, or another name
};

// State of a Text annotation.
enum PdfReviewState : int32_t {
  kPdfReviewStateMarked = 0,
  kPdfReviewStateUnmarked = 1,
  kPdfReviewStateAccepted = 2,
  kPdfReviewStateRejected = 3,
  kPdfReviewStateCancelled = 4,
  kPdfReviewStateCompleted = 5,
  kPdfReviewStateNone = 6,
  kPdfReviewStateAbsent = 7,  // no State (or an unknown name)
};

class IPdfTextAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfTextProperties* GetTextProperties() = 0;  // slot 20
  // Slot 21. 2 without a handle (0x80131509).
  virtual int32_t GetStateModel() = 0;
  // Slot 22. 2 removes StateModel; above 2: 0x80070057.
  virtual bool SetStateModel(int32_t model) = 0;
  // Slot 23. Without State: 1 under Marked, 6 under Review, else 7; 7
  // without a handle.
  virtual int32_t GetState() = 0;
  // Slot 24. 7 removes State; above 7: 0x80070057. Not checked against the
  // state model.
  virtual bool SetState(int32_t state) = 0;
};

class IPdfActionList;
class IPdfDestination;
class IPdfURIAction;
class IPdfFileSpec;
class IPdfAction;

class IPdfLinkAnnotation : public IPdfAnnotation {
 public:
  // Slot 20. A copy of the list's actions, chained through Next, as A; an
  // empty list removes A; 0x80070057 for null.
  virtual bool SetAction(IPdfActionList* actions) = 0;
  // Slot 21. A and its Next chain; null with the last error 0 without A.
  virtual IPdfActionList* GetAction() = 0;
  // Slot 22. Dest (a named one resolved, or one holding the name);
  // 0x80131509 without Dest.
  virtual IPdfDestination* GetDest() = 0;
  // Slot 23. 0x80004003 for null; 0x80131501 when it cannot be written.
  virtual bool SetDest(IPdfDestination* destination) = 0;
  // Slot 24. A copy of PA; null with the last error 0 without one.
  virtual IPdfURIAction* GetURIAction() = 0;
  // Slot 25. PA as a copy of the action's dictionary; 0x80131509 for an
  // action that is not a URI action of this library.
  virtual bool SetURIAction(IPdfURIAction* action) = 0;
  virtual IPdfLinkProperties* GetLinkProperties() = 0;  // slot 26
};

class IPdfFreeTextAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfFreeTextProperties* GetFreeTextProperties() = 0;  // slot 20
};
class IPdfFreeTextCalloutAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfFreeTextCalloutProperties* GetFreeTextCalloutProperties() = 0;  // slot 20
};
class IPdfFreeTextTypewriterAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfFreeTextTypewriterProperties* GetFreeTextTypewriterProperties() = 0;  // slot 20
};
class IPdfLineDimensionAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfLineProperties* GetLineProperties() = 0;  // slot 20
};
class IPdfLineArrowAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfLineProperties* GetLineProperties() = 0;  // slot 20
};
class IPdfSquareAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfSquareCircleProperties* GetSquareProperties() = 0;  // slot 20
};
class IPdfCircleAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfSquareCircleProperties* GetCircleProperties() = 0;  // slot 20
};

// Polygon: IT 1 PolygonCloud, 2 PolygonDimension (also without IT), 0
// otherwise; SetIntent writes 1 and 2 and removes IT for any other value.
class IPdfPolygonAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfPolygonProperties* GetPolygonProperties() = 0;  // slot 20
  virtual uint32_t GetIntent() = 0;                           // slot 21
  virtual bool SetIntent(uint32_t intent) = 0;                // slot 22
};
// PolyLine: IT 1 PolyLineDimension (also without IT), 0 otherwise.
class IPdfPolyLineAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfPolyLineProperties* GetPolyLineProperties() = 0;  // slot 20
  virtual uint32_t GetIntent() = 0;                             // slot 21
  virtual bool SetIntent(uint32_t intent) = 0;                  // slot 22
};
class IPdfPolygonCloudAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfPolygonProperties* GetPolygonProperties() = 0;  // slot 20
  virtual uint32_t GetIntent() = 0;                           // slot 21: as the Polygon's
  virtual bool SetIntent(uint32_t intent) = 0;                // slot 22
};

class IPdfHighlightAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfTextMarkupProperties* GetTextMarkupProperties() = 0;  // slot 20
};
class IPdfUnderlineAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfTextMarkupProperties* GetTextMarkupProperties() = 0;  // slot 20
};
class IPdfSquigglyAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfTextMarkupProperties* GetTextMarkupProperties() = 0;  // slot 20
};
class IPdfStrikeOutAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfTextMarkupProperties* GetTextMarkupProperties() = 0;  // slot 20
};

class IPdfStampAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfStampProperties* GetStampProperties() = 0;  // slot 20
};
class IPdfCaretAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfCaretProperties* GetCaretProperties() = 0;  // slot 20
};
class IPdfInkAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfInkProperties* GetInkProperties() = 0;  // slot 20
};

class IPdfPopupAnnotation : public IPdfAnnotation {
 public:
  virtual bool GetOpen() = 0;               // slot 20: Open, false when absent
  virtual bool SetOpen(bool open) = 0;      // slot 21
  // Slot 22. The annotation Parent names on the pop-up's page; null with
  // the last error 0 when there is none.
  virtual IPdfAnnotation* GetParent() = 0;
  // Slot 23. Writes Parent only (IPdfMarkup::SetPopup writes Popup);
  // 0x80070057 for null.
  virtual bool SetParent(IPdfAnnotation* parent) = 0;
};

class IPdfFileAttachmentAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfFileAttachmentProperties* GetFileAttachmentProperties() = 0;  // slot 20
  // Slot 21. FS as a file specification; null with the last error 0
  // without FS.
  virtual IPdfFileSpec* GetFileSpec() = 0;
  // Slot 22. FS: a reference to an indirect dictionary, else a copy;
  // 0x80131509 for an object that is not a file specification of this
  // library.
  virtual bool SetFileSpec(IPdfFileSpec* fileSpec) = 0;
};

// Widget and Screen: the action A and the additional actions AA.
class IPdfScreenAnnotation : public IPdfAnnotation {
 public:
  virtual bool SetAction(IPdfActionList* actions) = 0;  // slot 20: as the Link's
  virtual IPdfActionList* GetAction() = 0;              // slot 21: as the Link's
  // Slot 22. AA as an additional-actions object (made on the first set
  // when absent).
  virtual IPdfAction* GetAdditionalActions() = 0;
};
class IPdfWidgetAnnotation : public IPdfAnnotation {
 public:
  virtual bool SetAction(IPdfActionList* actions) = 0;  // slot 20
  virtual IPdfActionList* GetAction() = 0;              // slot 21
  virtual IPdfAction* GetAdditionalActions() = 0;       // slot 22
  virtual IPdfWidgetProperties* GetWidgetProperties() = 0;  // slot 23
};

class IPdfWatermarkAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfWatermarkProperties* GetWatermarkProperties() = 0;  // slot 20
};
class IPdfRedactAnnotation : public IPdfAnnotation {
 public:
  virtual IPdfRedactProperties* GetRedactProperties() = 0;  // slot 20
};

// No operations of their own.
class IPdfSoundAnnotation : public IPdfAnnotation {};
class IPdfMovieAnnotation : public IPdfAnnotation {};
class IPdfPrinterMarkAnnotation : public IPdfAnnotation {};
class IPdfTrapNetAnnotation : public IPdfAnnotation {};
class IPdf3DAnnotation : public IPdfAnnotation {};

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
