#pragma once

// CPdfPageObjectRef: a position in a page or form's engine object list:
// before the first element (state 1), on an element (state 0) or after the
// last (state 2). It borrows the list, its node and the document; a
// position on an element that another position removed must not be used.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_object_ref.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CEngineDocument;

enum class PageObjectRefState : int32_t {
  kOnElement = 0,
  kBeforeFirst = 1,
  kAfterLast = 2,
};

class CPdfPageObjectRef final : public CPdfRefCounted<IPdfPageObjectRef> {
 public:
  CPdfPageObjectRef(CEngineDocument* document, CPdfiumPageObjects* list, PageObjectRefState state,
                    PdfiumObjectPosition node)
      : document_(document), list_(list), state_(state), node_(node) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrev() override;
  IPdfPageObjectMain* GetObject() override;
  bool IsSamePosition(IPdfPageObjectRef* other) override;
  bool Assign(IPdfPageObjectRef* other) override;
  IPdfPageObjectRef* Clone() override;

  CPdfiumPageObjects* GetList() const { return list_; }
  PageObjectRefState GetState() const { return state_; }
  PdfiumObjectPosition GetNode() const { return node_; }

 private:
  ~CPdfPageObjectRef() override = default;

  CEngineDocument* document_;
  CPdfiumPageObjects* list_;
  PageObjectRefState state_;
  PdfiumObjectPosition node_;
};

// A new position; null (last error untouched) for a null document or list,
// null with 0x8007000e when memory runs out.
IPdfPageObjectRef* CreatePageObjectRef(CEngineDocument* document, CPdfiumPageObjects* list,
                                       PdfiumObjectPosition node);
// The same in state 2, after the last element.
IPdfPageObjectRef* CreatePageObjectEndRef(CEngineDocument* document, CPdfiumPageObjects* list);
// The node of a library position; null otherwise.
PdfiumObjectPosition GetPageObjectRefTarget(IPdfUnknown* position);
// The library position behind `position`; null for null or a host object.
CPdfPageObjectRef* AsPageObjectRef(IPdfUnknown* position);
