#pragma once

// What a host implements to be handed the page objects that lie in a
// region of a page (IPdfPage slot 48, CreateRegion): every object whose
// bounding box overlaps the region (touching edges count), in list order,
// objects of forms through the forms' own lists. Each call answers true to
// go on; false stops the walk, and the step's Redo then answers false and
// leaves the page as it was. A text or shading visitor may remove or
// replace the element at the position it is given; the elements after it
// must stay. Header-only: hosts include it.

#include "pdf_color.h"
#include "pdf_geometry.h"
#include "pdf_page_object_list.h"
#include "pdf_page_object_main.h"
#include "pdf_page_object_ref.h"
#include "pdf_unknown.h"

class IPdfRegionVisitor : public IPdfUnknown {
 public:
  // Slot 5. An image object, with the colour to cover it with (white).
  virtual bool VisitImage(const PdfRect& region, IPdfColor* fill, IPdfPageObjectMain* object) = 0;
  // Slot 6. A path object.
  virtual bool VisitPath(const PdfRect& region, IPdfPageObjectMain* object) = 0;
  // Slot 7. A text object: its list and a position on it.
  virtual bool VisitText(const PdfRect& region, IPdfPageObjectList* list, IPdfPageObjectRef* position) = 0;
  // Slot 8. A shading object: its list and a position on it.
  virtual bool VisitShading(const PdfRect& region, IPdfPageObjectList* list, IPdfPageObjectRef* position) = 0;
};
