#pragma once

// CCollectionView<Owner, Collection>: a text object's second interface that
// is the collection of its parts (a block's paragraphs, a paragraph's
// lines). It shares the owner's reference count and ids and answers the
// four collection slots with the owner's own operations (the owner's count
// is 64-bit on its main interface, 32-bit here).

#include <cstdint>

#include "api/public/pdf_text_enumerator.h"

template <class Owner, class Collection>
class CCollectionView final : public Collection {
 public:
  explicit CCollectionView(Owner* owner) : owner_(owner) {}
  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return owner_->QueryInterface(id, out); }
  int64_t AddRef() override { return owner_->AddRef(); }
  int64_t Release() override { return owner_->Release(); }
  bool IsEmpty() override { return owner_->IsEmpty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override { return owner_->GetForwardEnumerator(); }
  IPdfTextEnumerator* GetReverseEnumerator() override { return owner_->GetReverseEnumerator(); }
  int32_t GetCount() override { return static_cast<int32_t>(owner_->GetCount()); }

 private:
  Owner* owner_;
};
