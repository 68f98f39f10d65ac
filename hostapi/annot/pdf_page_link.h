#pragma once

// CPdfPageLink: one link annotation of a page, over the handle its page
// list owns (borrowed, as the document is).

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_annotations.h"

class CAnnotHandle;
class CEngineDocument;
class CPageAnnotList;
class IPdfObjectCollection;

class CPdfPageLink final : public CPdfRefCounted<IPdfPageLink> {
 public:
  CPdfPageLink(CEngineDocument* document, CAnnotHandle* link) : document_(document), link_(link) {}

  PdfRect GetRect() override;
  IPdfDestination* GetDest() override;
  IPdfActionList* GetAction() override;

 private:
  ~CPdfPageLink() override = default;

  CEngineDocument* document_;
  CAnnotHandle* link_;
};

// The links of the page as IPdfPageLink objects in the page's order; null
// with 0x80131501 without a document or list.
IPdfObjectCollection* NewPageLinkCollection(CEngineDocument* document, CPageAnnotList* list);
