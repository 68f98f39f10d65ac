#pragma once

// Page content held as a form XObject, made by IPdfDocument slot 21
// (GetPageContentForm): a host sets the form whose objects are to be
// placed, and the page's PlaceTextArea takes from it the objects for an
// area of a page. Header-only: hosts include it.

#include "pdf_form_xobject.h"
#include "pdf_geometry.h"
#include "pdf_page_object_list.h"
#include "pdf_unknown.h"

class IPdfPage;

class IPdfPageContentForm : public IPdfUnknown {
 public:
  // Slot 5. The content to place: a form XObject of the document (one
  // reference is kept; null clears it). False with 0x80070057 for a form
  // that is not the library's or belongs to another document.
  virtual bool SetFormXObject(IPdfFormXObject* form) = 0;
  // Slot 6. The form held (one reference more); null when none.
  virtual IPdfFormXObject* GetFormXObject() = 0;
  // Slots 7 to 12. Reserved: null with 0x80004001.
  virtual IPdfUnknown* Reserved7() = 0;
  virtual IPdfUnknown* Reserved8() = 0;
  virtual IPdfUnknown* Reserved9() = 0;
  virtual IPdfUnknown* Reserved10() = 0;
  virtual IPdfUnknown* Reserved11() = 0;
  virtual IPdfUnknown* Reserved12() = 0;
  // Slot 13. The objects to place on `page` (of the same document) so that
  // the form fills `area` {left, right, bottom, top}: copies of the form's
  // objects mapped from the form's box (after its Matrix) onto the area and
  // clipped to it, in a list of their own that is on no page. Null with
  // 0x80131509 without a form, 0x80070057 for a page of another document,
  // an empty or not finite area or a form box without extent.
  virtual IPdfPageObjectList* GetAreaObjects(IPdfPage* page, const PdfRect& area) = 0;
};
