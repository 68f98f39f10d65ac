#pragma once

// CPageContentForm: page content held as a form XObject (document slot
// 21). The host sets a form of the document; GetAreaObjects copies the
// form's objects for an area of a page of the same document: each copy is
// mapped so that the form's box (after its Matrix) fills the area, and
// clipped to the area, in a list of their own that no page holds yet. The
// text area placement appends them to the page.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_page_content_form.h"
#include "api/public/pdf_ref.h"

class CPageContentForm final : public CPdfRefCounted<IPdfPageContentForm> {
 public:
  // Over `document` (one reference kept).
  explicit CPageContentForm(IPdfDocument* document);

  bool SetFormXObject(IPdfFormXObject* form) override;
  IPdfFormXObject* GetFormXObject() override;
  IPdfUnknown* Reserved7() override { return Reserved(); }
  IPdfUnknown* Reserved8() override { return Reserved(); }
  IPdfUnknown* Reserved9() override { return Reserved(); }
  IPdfUnknown* Reserved10() override { return Reserved(); }
  IPdfUnknown* Reserved11() override { return Reserved(); }
  IPdfUnknown* Reserved12() override { return Reserved(); }
  IPdfPageObjectList* GetAreaObjects(IPdfPage* page, const PdfRect& area) override;

 private:
  ~CPageContentForm() override = default;
  static IPdfUnknown* Reserved();

  PdfRef<IPdfDocument> document_;
  PdfRef<IPdfFormXObject> form_;
};

// A new page-content form of `document`; null with 0x80131509 for a null
// document or one without a loaded file, 0x8007000e when memory runs out.
IPdfUnknown* NewPageContentForm(IPdfDocument* document);
