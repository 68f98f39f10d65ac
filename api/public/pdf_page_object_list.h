#pragma once

// The ordered objects of a page or form XObject (drawing order is list
// order), walked with positions (pdf_page_object_ref.h). Inserting a page
// object hands its engine object to the list; removing or replacing an
// element destroys it, so wrappers of it must not be used afterwards.
// Changes reach the content stream when the page or form content is
// generated. Page-object arguments arrive as the address of the caller's
// pointer. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_page_object_main.h"
#include "pdf_page_object_ref.h"
#include "pdf_unknown.h"

class IPdfBuffer;
class IPdfByteString;
class IPdfFontObject;
class IPdfFormXObject;
class IPdfImageXObject;
class IPdfPath;

class IPdfPageObjectList : public IPdfUnknown {
 public:
  // Slot 5. True when the list holds nothing.
  virtual bool IsEmpty() = 0;
  // Slot 6. A new position before the first element.
  virtual IPdfPageObjectRef* GetStart() = 0;
  // Slot 7. A new position after the last element.
  virtual IPdfPageObjectRef* GetEnd() = 0;
  // Slot 8. The number of elements.
  virtual int32_t GetCount() = 0;
  // Slot 9. Removes (destroys) every element; true.
  virtual bool RemoveAll() = 0;
  // Slot 10. Puts the page object in place of the element at `position`
  // (the old one is destroyed; the list takes the new one over); false with
  // 0x80070057 for a position without element or a foreign object.
  virtual bool Replace(IPdfPageObjectRef* position, IPdfPageObjectMain** object) = 0;
  // Slot 11. Inserts the page object before the element at `position` (at
  // the front before the first, at the end after the last) and answers a
  // position on it; null with 0x80070057 for a foreign object or one
  // already in a list.
  virtual IPdfPageObjectRef* Insert(IPdfPageObjectRef* position, IPdfPageObjectMain** object) = 0;
  // Slot 12. Removes (destroys) the element at `position` and answers a
  // position on the one that followed it, or after the last.
  virtual IPdfPageObjectRef* Remove(IPdfPageObjectRef* position) = 0;
  // Slots 13 to 16. New form, image, path and text objects drawn through
  // `matrix`, inserted as slot 11 does; null with 0x80131501 when no object
  // can be made.
  virtual IPdfPageObjectRef* InsertForm(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                        IPdfFormXObject* form) = 0;  // slot 13
  virtual IPdfPageObjectRef* InsertImage(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                         IPdfImageXObject* image) = 0;  // slot 14
  virtual IPdfPageObjectRef* InsertPath(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                        IPdfPath* path) = 0;  // slot 15
  virtual IPdfPageObjectRef* InsertText(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                        IPdfByteString* text, IPdfFontObject* font) = 0;  // slot 16
  // Slot 17. Inserts the object a page object's SaveToBuffer wrote; null
  // with 0x80131501 when the bytes hold none.
  virtual IPdfPageObjectRef* InsertFromBuffer(IPdfPageObjectRef* position, IPdfBuffer* buffer) = 0;
};
