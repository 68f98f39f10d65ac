#pragma once

// CPdfiumPage: one page of a document: its dictionary and geometry. The
// page content (the page-object list) is added by the content layer,
// which builds its page class on this one.

#include "platform/pdf/document/pdfium_page_geometry.h"

class CPdfiumPage : public CPdfiumPageGeometry {
 public:
  CPdfiumPage() = default;
  ~CPdfiumPage() override;

  // Loads the page of `dict` in `document` (either may be null); `caching`
  // lets the page keep parsed resources in the document's page data.
  void Load(CPdfiumDocument* document, CPdfiumDictionary* dict, bool caching);
  // Gives a page made without a dictionary its dictionary, reading its
  // geometry again.
  void SetPageDict(CPdfiumDictionary* dict);
  bool IsCaching() const { return caching_; }

 private:
  bool caching_ = false;
};
