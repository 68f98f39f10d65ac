#pragma once

// CRegionVisitStep: the edit step of page slot 48. Redo hands the page
// objects lying in a region to the host's visitor (IPdfRegionVisitor)
// through the page's object list, with a white fill colour; Undo restores
// the page's objects through the page's region command. A step without a
// visitor succeeds and changes nothing.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_region_visitor.h"

class CRegionCommand;

class CRegionVisitStep final : public CPdfRefCounted<IPdfEditStep> {
 public:
  CRegionVisitStep(IPdfPage* page, IPdfUnknown* visitor, const PdfRect& region);

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  friend IPdfEditStep* NewRegionVisitStep(IPdfPage* page, const PdfRect& region, IPdfUnknown* visitor);
  ~CRegionVisitStep() override;

  // The walk the command's first Apply runs.
  bool VisitRegion();

  PdfRef<IPdfPage> page_;
  PdfRef<IPdfUnknown> visitor_;
  PdfRect region_;
  std::shared_ptr<CRegionCommand> command_;
  PdfRef<IPdfColor> fill_;
};

// A step over `page` (a library page with content) and `region`; null
// when the page has no engine page or memory runs out (0x8007000e).
IPdfEditStep* NewRegionVisitStep(IPdfPage* page, const PdfRect& region, IPdfUnknown* visitor);

// Hands every object of `list` whose bounding box overlaps `region` to
// the visitor by kind, entering form objects (at most `depth` forms deep);
// false at the first visitor answer false or a form without an object
// list, true when the list is done.
bool VisitPageObjectsInRegion(IPdfPageObjectList* list, IPdfColor* fill, IPdfRegionVisitor* visitor,
                              const PdfRect& region, int depth);
