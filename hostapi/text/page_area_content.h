#pragma once

// CPageAreaContent: the edit step of a placed text area (page slot 47),
// a deferred step applied as soon as it is made. Its edit hands every
// object under the area to the host's iterator (which may cover, cut or
// remove it), then appends the objects the page-content form gives for
// the area; the page's objects as they were are kept in a snapshot
// command, which Undo and Redo exchange with the page's list. A change
// that fails puts the page's objects back as they were.
//
// Each exchange leaves the page's shared text model describing objects
// that are no longer on the page, so every applied Execute, Undo and Redo
// takes the page out of the document's model map: the next text page of
// the page builds afresh. Text pages taken before must be built again.

#include "api/public/pdf_color.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_content_form.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_region_visitor.h"
#include "hostapi/pageobjects/deferred_edit_step.h"

class CEngineDocument;
class CPdfiumPage;
class IPdfTextPage;

class CPageAreaContent final : public CDeferredEditStep {
 public:
  CPageAreaContent(IPdfPage* page, IPdfPageContentForm* source, IPdfRegionVisitor* iterator, const PdfRect& area);

  // The white the iterator is given for covering images; false when it
  // cannot be made.
  bool MakeFillColor();

  bool Redo(IPdfProgress* progress) override;
  bool Undo(IPdfProgress* progress) override;

 private:
  ~CPageAreaContent() override = default;
  bool Execute(IPdfProgress* progress) override;
  // Takes the page out of the document's model map.
  void ForgetPageModel();

  PdfRef<IPdfPage> page_;
  PdfRef<IPdfPageContentForm> source_;
  PdfRef<IPdfRegionVisitor> iterator_;
  PdfRect area_;
  PdfRef<IPdfColor> fill_;
};

// Places the area on `page` (whose engine page is `platformPage` of
// `document`) and answers the applied step, with the area's new text page
// through *textPage when given. Null, the page unchanged, when document or
// platform page is missing (0x80131509), the area is not finite
// (0x80070057), memory runs out (0x8007000e) or the change fails
// (0x80131509).
IPdfEditStep* CreatePageAreaContent(IPdfPage* page, CEngineDocument* document, CPdfiumPage* platformPage,
                                    const PdfRect& area, IPdfPageContentForm* source, IPdfRegionVisitor* iterator,
                                    IPdfProgress* progress, IPdfTextPage** textPage);
