#pragma once

// CRedactionApplier: applies Redact annotations to a page. The page's
// objects are walked from the last to the first (so that positions stay
// valid while objects are removed or inserted before them), each object
// under an area is treated by its kind (text, paths, images, shadings;
// form XObjects are entered), the overlay appearance is drawn on top, and
// the page content is written anew. The same object is its own
// IPdfRedactionHandler. Built-in mode: a document is set, or neither a
// document nor a handler; delegation mode: a handler without a document.

#include <cstdint>
#include <map>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_redaction.h"

class IPdfFormXObject;

class CRedactionApplier final : public CPdfRefCounted<IPdfRedactionApplier, IPdfRedactionHandler> {
 public:
  CRedactionApplier() = default;

  // Answers kPdfRedactionApplierId on both interfaces; the out-pointer is
  // left untouched.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  int32_t ApplyRedaction(IPdfPage* page, IPdfAnnotation* redact, IPdfRedactionHandler* handler,
                         bool textOnly) override;
  bool SetDocument(IPdfDocument* document) override;
  int32_t ApplyRedactions(IPdfPage* page, IPdfObjectCollection* annotations, IPdfRedactionHandler* handler,
                          IPdfProgress* progress, bool textOnly) override;
  // Shared by both interfaces.
  bool RedactImage(const PdfRect* area, IPdfColor* fill, IPdfImageObject* image) override;
  bool RedactPath(const PdfRect* area, IPdfPathObject* path) override;
  bool RedactText(const PdfRect* area, IPdfPageObjectList* list, IPdfPageObjectRef* position) override;
  bool RedactShading(const PdfRect* area, IPdfPageObjectList* list, IPdfPageObjectRef* position) override;
  bool Reserved11() override { return false; }
  bool Reserved9() override { return false; }

 private:
  ~CRedactionApplier() override;

  // The state of one walk through an object list and the forms inside it.
  struct Walk {
    IPdfColor* fill = nullptr;
    bool textOnly = false;
    // The image and form XObjects each list no longer draws (images
    // replaced, forms removed), whose resource entries go once the list's
    // content is written.
    std::map<IPdfPageObjectList*, std::vector<uint32_t>> dropped;
  };

  bool Delegating() const { return handler_ && !document_; }
  bool WalkObjectsBackwards(IPdfPageObjectList* list, const std::vector<PdfRect>& areas, Walk* walk, int depth);
  bool RedactObject(IPdfPageObjectList* list, IPdfPageObjectRef* position, const std::vector<PdfRect>& areas,
                    Walk* walk, int depth);
  bool RedactFormObject(IPdfPageObjectList* list, IPdfPageObjectRef* position, const std::vector<PdfRect>& rects,
                        Walk* walk, int depth);
  // Writes the page content and drops the resource entries of the
  // XObjects it no longer draws.
  bool WriteContent(IPdfPage* page, Walk* walk);
  int32_t Overlay(IPdfPage* page, IPdfFormXObject* overlay, const PdfRect& rect);
  void EndApplication();

  IPdfDocument* document_ = nullptr;
  IPdfRedactionHandler* handler_ = nullptr;
  IPdfPageObjectList* list_ = nullptr;
  IPdfPageObjectRef* position_ = nullptr;
};
