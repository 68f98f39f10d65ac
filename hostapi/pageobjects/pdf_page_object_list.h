#pragma once

// CPdfPageObjectList: the public list over a page's or form's engine object
// list. It borrows the list and the document (the page or form must outlive
// it); inserted page objects are handed to the engine list. Lists that keep
// their objects elsewhere (a block's snapshot, an OCR region's page) derive
// from it and only say where the objects come from.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_object_list.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CEngineDocument;
class CPdfPageObjectRef;

class CPdfPageObjectList : public CPdfRefCounted<IPdfPageObjectList> {
 public:
  CPdfPageObjectList(CEngineDocument* document, CPdfiumPageObjects* list) : document_(document), list_(list) {}
  // Over a list of its own, which goes (with the objects it owns) when the
  // list object does.
  CPdfPageObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPageObjects> owned)
      : document_(document), list_(owned.get()), owned_(std::move(owned)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override;
  IPdfPageObjectRef* GetStart() override;
  IPdfPageObjectRef* GetEnd() override;
  int32_t GetCount() override;
  bool RemoveAll() override;
  bool Replace(IPdfPageObjectRef* position, IPdfPageObjectMain** object) override;
  IPdfPageObjectRef* Insert(IPdfPageObjectRef* position, IPdfPageObjectMain** object) override;
  IPdfPageObjectRef* Remove(IPdfPageObjectRef* position) override;
  IPdfPageObjectRef* InsertForm(IPdfPageObjectRef* position, const PdfMatrix& matrix, IPdfFormXObject* form) override;
  IPdfPageObjectRef* InsertImage(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                 IPdfImageXObject* image) override;
  IPdfPageObjectRef* InsertPath(IPdfPageObjectRef* position, const PdfMatrix& matrix, IPdfPath* path) override;
  IPdfPageObjectRef* InsertText(IPdfPageObjectRef* position, const PdfMatrix& matrix, IPdfByteString* text,
                                IPdfFontObject* font) override;
  IPdfPageObjectRef* InsertFromBuffer(IPdfPageObjectRef* position, IPdfBuffer* buffer) override;

 protected:
  ~CPdfPageObjectList() override = default;
  CPdfiumPageObjects* List() const { return list_; }
  // Lists `list` for `document` from now on.
  void Rebind(CEngineDocument* document, CPdfiumPageObjects* list) {
    document_ = document;
    list_ = list;
  }
  // From now on every slot that would change the list answers 0x80131515
  // and changes nothing.
  void MakeReadOnly() { readOnly_ = true; }

 private:
  // The library position of this list behind `position`; null with
  // 0x80070057 for null, a host object or a position of another list.
  CPdfPageObjectRef* OwnPosition(IPdfPageObjectRef* position);
  // Where the list helpers insert for `position`: after the node answered
  // (first for none), or at the end when `atEnd` is set.
  PdfiumObjectPosition InsertionPoint(CPdfPageObjectRef* position, bool* atEnd) const;
  // Links `object` (taken over) where `position` says and answers a new
  // position on it.
  IPdfPageObjectRef* Link(CPdfPageObjectRef* position, CPdfiumPageObject* object);

  CEngineDocument* document_;
  CPdfiumPageObjects* list_;
  std::unique_ptr<CPdfiumPageObjects> owned_;
  bool readOnly_ = false;
};

// A new list object; null for a null list, null with 0x8007000e when
// memory runs out.
IPdfPageObjectList* CreatePageObjectList(CEngineDocument* document, CPdfiumPageObjects* list);
// The same over a list the new object owns; null for a null list, null
// with 0x8007000e when memory runs out (the list then goes).
IPdfPageObjectList* CreateOwningPageObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPageObjects> list);
// The engine list of a library list object; null otherwise.
CPdfiumPageObjects* GetEnginePageObjectList(IPdfUnknown* list);
