#pragma once

// CPdfFloatList: the floats an operation reports (a block's paragraph
// offsets, a paragraph's line offsets), fixed once made. Its enumerators
// answer one float per element; QueryInterface answers no id.

#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_float_list.h"

class CPdfFloatList final : public CPdfRefCounted<IPdfFloatList> {
 public:
  explicit CPdfFloatList(std::vector<float> values) : values_(std::move(values)) {}

  bool IsEmpty() override { return values_.empty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int32_t GetCount() override;

 private:
  ~CPdfFloatList() override = default;

  std::vector<float> values_;
};
