#pragma once

// CCompareResultList: the records of one comparison level, in a linked
// list, each held once.

#include <cstdint>
#include <list>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document_compare.h"
#include "hostapi/compare/compare_result.h"

namespace textedit::compare {

using CCompareRecords = std::list<PdfRef<CCompareResult>>;

class CCompareResultList final : public CPdfRefCounted<IPdfCompareResults> {
 public:
  CCompareResultList() = default;

  bool IsEmpty() override { return records_.empty(); }
  // Null when memory runs out.
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  uint64_t GetCount() override { return records_.size(); }

  // Appends a record (taking over the caller's reference); null is
  // ignored.
  void Append(CCompareResult* record);
  CCompareRecords& Records() { return records_; }

 private:
  ~CCompareResultList() override = default;

  CCompareRecords records_;
};

// A new empty list; null with 0x8007000e when memory runs out.
CCompareResultList* NewCompareResultList();

}  // namespace textedit::compare
