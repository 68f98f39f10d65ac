#pragma once

// CPdfNewTextPage: the text page of a placed text area (page slot 47). It
// is a CPdfTextPage in every slot but QueryInterface and Build: Build
// always makes a new model of the area alone (textedit/layout's
// CRegionTextEditPage: text objects crossing the area's border are cut at
// it, and only those inside are taken), without the document's model map.

#include "api/public/pdf_geometry.h"
#include "hostapi/text/pdf_text_page.h"

class CPdfNewTextPage final : public CPdfTextPage {
 public:
  CPdfNewTextPage(CEngineDocument* document, CPdfiumPage* page, const PdfRect& area);

  // Its own id answers true (handing nothing out); the others as the text
  // page's.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool Build(uint32_t mode, IPdfTextPageOptions* options) override;

  const PdfRect& GetArea() const { return area_; }

 private:
  ~CPdfNewTextPage() override = default;

  PdfRect area_;
};

// A new area text page; null with 0x8007000e when memory runs out.
IPdfTextPage* CreateNewTextPage(CEngineDocument* document, CPdfiumPage* page, const PdfRect& area);
