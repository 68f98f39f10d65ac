#pragma once

// CPdfIndexList: a read-only snapshot list of 32-bit integers (page
// indices) for the public integer-list interface, walked by cursors that
// each hold a reference on the list. None of its operations touches the
// last error.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_integer_list.h"

class CPdfIndexList final : public CPdfRefCounted<IPdfIntegerList> {
 public:
  explicit CPdfIndexList(std::vector<int32_t> values);

  bool IsEmpty() override { return values_.empty(); }
  IPdfIntegerListCursor* GetHead() override;
  IPdfIntegerListCursor* GetTail() override;
  int64_t GetCount() override { return static_cast<int64_t>(values_.size()); }

  const std::vector<int32_t>& Values() const { return values_; }

 private:
  ~CPdfIndexList() override;

  const std::vector<int32_t> values_;
};

// A new list of `values`; null when it cannot be allocated.
IPdfIntegerList* NewIndexListObject(std::vector<int32_t> values);
