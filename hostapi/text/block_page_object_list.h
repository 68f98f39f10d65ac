#pragma once

// CBlockPageObjectList: a read-only page-object list of the objects that
// carry one block's content (its text objects and decoration objects), in
// the page's drawing order, each once. It is a snapshot held in a
// non-owning copy of the page's object holder: the page keeps its
// objects, and the list must not outlive them. Reading goes through an
// ordinary list object over the copy; every changing slot answers
// 0x80131515 and changes nothing.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_object_list.h"
#include "platform/pdf/page/pdfium_page_objects.h"

namespace textedit {
class CBaseBlock;
}

class CBlockPageObjectList final : public CPdfRefCounted<IPdfPageObjectList> {
 public:
  CBlockPageObjectList(std::unique_ptr<CPdfiumPageObjects> container, IPdfPageObjectList* reader)
      : container_(std::move(container)), reader_(reader) {}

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

 private:
  // Empties the copy's list first, so that no page object goes with it.
  ~CBlockPageObjectList() override;

  std::unique_ptr<CPdfiumPageObjects> container_;
  IPdfPageObjectList* reader_;
};

// The list of the block's objects; null with 0x80131509 for a block
// without page model, null with 0x8007000e when memory runs out.
IPdfPageObjectList* CreateBlockPageObjectList(textedit::CBaseBlock* block);
