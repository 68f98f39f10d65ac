#pragma once

// The main interface of a form object (slots 5 to 17 in
// pdf_page_object_main.h), then its own: its form XObject. Header-only:
// hosts include it.

#include "pdf_form_xobject.h"
#include "pdf_page_object_main.h"

class IPdfFormObject : public IPdfPageObjectMain {
 public:
  // Slot 18. The form drawn (a new object, not owning the form).
  virtual IPdfFormXObject* GetFormXObject() = 0;
  // Slot 19. Draws a copy of the form given; false with 0x80070057 for
  // null or a foreign object.
  virtual bool SetFormXObject(IPdfFormXObject* form) = 0;
};
