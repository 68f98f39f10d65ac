#pragma once

// Redaction (IPdfFactory slot 12): a factory of appliers that take
// everything drawn under Redact annotations out of a page for good
// (characters removed from text objects, geometry cut out of paths, pixels
// painted over in images, clips tightened around shadings; form XObjects
// entered), then draw the annotation's overlay appearance on top. A host
// may pass its own handler that receives every (object, area) pair instead
// of the built-in treatment. Rectangles are {left, right, bottom, top} in
// the space of the object list being processed (page space, or form space
// inside a form XObject). These objects leave the last error alone, except
// where a comment says otherwise. Hosts call the operations by position, so
// the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfAnnotation;
class IPdfColor;
class IPdfDocument;
class IPdfImageObject;
class IPdfObjectCollection;
class IPdfPage;
class IPdfPageObjectList;
class IPdfPageObjectRef;
class IPdfPathObject;
class IPdfProgress;

// QueryInterface of an applier (either interface) answers true for this id
// and leaves the out-pointer untouched.
inline constexpr PdfInterfaceId kPdfRedactionApplierId = {
    0xB2A4E4E4, 0x817C, 0x45F0, {0xB2, 0x32, 0x00, 0x14, 0xF0, 0xC9, 0x6E, 0x0E}};

// The treatment of one object under one area. `list` and `position` give
// the object's list and the position standing on it (text and shading
// objects may be removed or replaced through them). True goes on with the
// walk; false stops it.
class IPdfRedactionHandler : public IPdfUnknown {
 public:
  // Slot 5. Paints the area of the image with `fill` (black when null).
  virtual bool RedactImage(const PdfRect* area, IPdfColor* fill, IPdfImageObject* image) = 0;
  // Slot 6. Cuts the area out of the path's geometry.
  virtual bool RedactPath(const PdfRect* area, IPdfPathObject* path) = 0;
  // Slot 7. Removes the characters of the text object at `position` that
  // the area touches.
  virtual bool RedactText(const PdfRect* area, IPdfPageObjectList* list, IPdfPageObjectRef* position) = 0;
  // Slot 8. Tightens the clip of the shading object at `position`.
  virtual bool RedactShading(const PdfRect* area, IPdfPageObjectList* list, IPdfPageObjectRef* position) = 0;
  // Slot 9. Reserved: false.
  virtual bool Reserved9() = 0;
};

class IPdfRedactionApplier : public IPdfUnknown {
 public:
  // Slot 5. Applies one Redact annotation of the page: every object under
  // its areas (QuadPoints, four points an area, else Rect) is treated,
  // then the overlay appearance (RO) is drawn over the Rect and the page
  // content written anew. `handler` (may be null) takes the treatment over
  // when the applier has no document. `textOnly` leaves paths, images and
  // shadings alone. 0 on success, -1 otherwise: a null argument, an
  // annotation that is not a Redact annotation, a treatment that failed, or
  // no RO (the content is written anew in that case too, so nothing of
  // what was treated stays on the page).
  virtual int32_t ApplyRedaction(IPdfPage* page, IPdfAnnotation* redact, IPdfRedactionHandler* handler,
                                 bool textOnly) = 0;
  // Slot 6. Holds `document` (needed by the built-in image treatment);
  // null changes nothing. True for a document.
  virtual bool SetDocument(IPdfDocument* document) = 0;
  // Slot 7. ApplyRedaction for every Redact annotation of the collection
  // (other kinds are skipped), in order, stopping at the first failure;
  // `progress` (may be null) gets the range 0 to 1, the fraction done after
  // each one and 1 at the end. -1 for an empty collection or one without a
  // Redact annotation.
  virtual int32_t ApplyRedactions(IPdfPage* page, IPdfObjectCollection* annotations, IPdfRedactionHandler* handler,
                                  IPdfProgress* progress, bool textOnly) = 0;
  // Slots 8 to 10 and 12: the treatments of IPdfRedactionHandler for one
  // area. With a handler and no document they go to the handler; without a
  // document images, paths and shadings answer false; text always runs the
  // built-in treatment.
  virtual bool RedactImage(const PdfRect* area, IPdfColor* fill, IPdfImageObject* image) = 0;  // slot 8
  virtual bool RedactPath(const PdfRect* area, IPdfPathObject* path) = 0;                        // slot 9
  virtual bool RedactText(const PdfRect* area, IPdfPageObjectList* list,
                          IPdfPageObjectRef* position) = 0;  // slot 10
  // Slot 11. Reserved: false.
  virtual bool Reserved11() = 0;
  virtual bool RedactShading(const PdfRect* area, IPdfPageObjectList* list,
                             IPdfPageObjectRef* position) = 0;  // slot 12
};

class IPdfRedactionFactory : public IPdfUnknown {
 public:
  // Slot 5. A new applier without document; 0 is stored in `reserved`
  // when it is not null. Null when memory runs out.
  virtual IPdfRedactionApplier* CreateRedactionApplier(uint32_t* reserved) = 0;
  // Slot 6. A new applier holding `document`, as its handler interface.
  virtual IPdfRedactionHandler* CreateDocumentHandler(IPdfDocument* document) = 0;
};
