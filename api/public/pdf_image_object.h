#pragma once

// The main interface of an image object (slots 5 to 17 in
// pdf_page_object_main.h), then its own: its image XObject. Header-only:
// hosts include it.

#include "pdf_image_xobject.h"
#include "pdf_page_object_main.h"

class IPdfImageObject : public IPdfPageObjectMain {
 public:
  // Slot 18. The image drawn (a new object over the document's image).
  virtual IPdfImageXObject* GetImageXObject() = 0;
  // Slot 19. Draws the image given (an image of the same document; inline
  // images are copied) and recomputes the box; false with 0x80070057 for
  // null, a foreign object or an image of another document.
  virtual bool SetImageXObject(IPdfImageXObject* image) = 0;
};
