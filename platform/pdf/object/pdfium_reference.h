#pragma once

// CPdfiumReference: an indirect reference "N G R" (kind 9). It is itself a
// direct object and names its target through an object list, or through no
// list (then it does not resolve).

#include <cstdint>
#include <memory>

#include "platform/pdf/object/pdfium_object.h"

class CPdfiumReference final : public CPdfiumObject {
 public:
  CPdfiumReference(CPdfiumObjectList* list, uint32_t refObjNum, uint32_t refGenNum = 0)
      : CPdfiumObject(PdfiumObjectKind::kReference), list_(list), refObjNum_(refObjNum), refGenNum_(refGenNum) {}

  CPdfiumObjectList* GetObjList() const { return list_; }
  uint32_t GetRefObjNum() const { return refObjNum_; }
  uint32_t GetRefGenNum() const { return refGenNum_; }
  // Points the reference elsewhere, marking the root modified.
  void SetRef(CPdfiumObjectList* list, uint32_t refObjNum, uint32_t refGenNum = 0);

  // The object the reference names, loading it on first use; null when
  // there is no list or no such object. One step only: see GetDirect.
  CPdfiumObject* GetTarget() const;

  CPdfiumByteString GetString() const override;
  CPdfiumWideString GetUnicodeText() const override;
  float GetNumber() const override;
  int32_t GetInteger() const override;
  std::unique_ptr<CPdfiumObject> Clone() const override {
    return std::make_unique<CPdfiumReference>(list_, refObjNum_, refGenNum_);
  }

 private:
  CPdfiumObjectList* list_;
  uint32_t refObjNum_;
  uint32_t refGenNum_;
};
