#pragma once

// CPdfArray: a platform array shown to hosts as IPdfArray. A view leaves
// the array alone (the host keeps its document alive while it uses one);
// an owning object destroys it with itself. Its private id hands out the
// platform array, borrowed.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_array.h"

class CPdfiumArray;

class CPdfArray final : public CPdfRefCounted<IPdfArray> {
 public:
  CPdfArray(CPdfiumArray* array, bool owns) : array_(array), owns_(owns) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override;
  uint32_t GetCount() override;
  uint32_t GetAt(int32_t index, PdfValuePayload* payload) override;
  bool SetAt(int32_t index, uint32_t type, PdfValuePayload payload) override;
  bool InsertAt(int32_t index, uint32_t type, PdfValuePayload payload) override;
  bool RemoveAt(int32_t index) override;

 private:
  ~CPdfArray() override;

  CPdfiumArray* array_;
  bool owns_;
};

// A new array object over `array` (owning it when `owns` is set); null with
// 0x8007000e when it cannot be allocated (an owned array is then
// destroyed).
IPdfArray* NewArrayObject(CPdfiumArray* array, bool owns);
