#pragma once

// COcrRegionObjectList: the page-object list region OCR hands back. It
// keeps the imported page whose objects it lists (a page outside the
// destination's page tree) and answers every list operation through the
// library's own list over that page, so positions, inserts and the engine
// list behind it behave as for any page.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_ref.h"

class CEngineDocument;
class CPdfiumPage;

class COcrRegionObjectList final : public CPdfRefCounted<IPdfPageObjectList> {
 public:
  COcrRegionObjectList(std::unique_ptr<CPdfiumPage> page, PdfRef<IPdfPageObjectList> list);

  // The page whose objects are listed.
  CPdfiumPage* GetPage() const { return page_.get(); }
  // Hands the page out; the list lists an empty page afterwards. Null
  // (the page kept) when that list cannot be made.
  std::unique_ptr<CPdfiumPage> TakePage();

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return list_->QueryInterface(id, out); }
  bool IsEmpty() override { return list_->IsEmpty(); }
  IPdfPageObjectRef* GetStart() override { return list_->GetStart(); }
  IPdfPageObjectRef* GetEnd() override { return list_->GetEnd(); }
  int32_t GetCount() override { return list_->GetCount(); }
  bool RemoveAll() override { return list_->RemoveAll(); }
  bool Replace(IPdfPageObjectRef* position, IPdfPageObjectMain** object) override {
    return list_->Replace(position, object);
  }
  IPdfPageObjectRef* Insert(IPdfPageObjectRef* position, IPdfPageObjectMain** object) override {
    return list_->Insert(position, object);
  }
  IPdfPageObjectRef* Remove(IPdfPageObjectRef* position) override { return list_->Remove(position); }
  IPdfPageObjectRef* InsertForm(IPdfPageObjectRef* position, const PdfMatrix& matrix, IPdfFormXObject* form) override {
    return list_->InsertForm(position, matrix, form);
  }
  IPdfPageObjectRef* InsertImage(IPdfPageObjectRef* position, const PdfMatrix& matrix,
                                 IPdfImageXObject* image) override {
    return list_->InsertImage(position, matrix, image);
  }
  IPdfPageObjectRef* InsertPath(IPdfPageObjectRef* position, const PdfMatrix& matrix, IPdfPath* path) override {
    return list_->InsertPath(position, matrix, path);
  }
  IPdfPageObjectRef* InsertText(IPdfPageObjectRef* position, const PdfMatrix& matrix, IPdfByteString* text,
                                IPdfFontObject* font) override {
    return list_->InsertText(position, matrix, text, font);
  }
  IPdfPageObjectRef* InsertFromBuffer(IPdfPageObjectRef* position, IPdfBuffer* buffer) override {
    return list_->InsertFromBuffer(position, buffer);
  }

 private:
  ~COcrRegionObjectList() override;

  std::unique_ptr<CPdfiumPage> page_;
  std::unique_ptr<CPdfiumPage> empty_;
  PdfRef<IPdfPageObjectList> list_;
};

// A list over the objects of `page` (taken over), tied to `document`;
// null when `page` is null or the list cannot be made.
IPdfPageObjectList* NewOcrRegionObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page);
