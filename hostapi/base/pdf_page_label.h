#pragma once

// CPdfPageLabel: one page-label range (start page, style, prefix, start
// number) as the document reads it from its PageLabels and takes it back.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_page_label.h"

class CPdfPageLabel final : public CPdfRefCounted<IPdfPageLabel> {
 public:
  // Adds a reference to `prefix` (may be null).
  CPdfPageLabel(uint32_t startPage, uint32_t style, IPdfWideString* prefix, uint32_t startNumber);

  uint32_t GetStartPage() override { return startPage_; }
  uint32_t GetStyle() override { return style_; }
  IPdfWideString* GetPrefix() override;
  uint32_t GetStartNumber() override { return startNumber_; }

 private:
  ~CPdfPageLabel() override;

  uint32_t startPage_;
  uint32_t style_;
  IPdfWideString* prefix_;
  uint32_t startNumber_;
};

// A new page label; null with 0x8007000e when it cannot be allocated.
IPdfPageLabel* NewPageLabel(uint32_t startPage, uint32_t style, IPdfWideString* prefix, uint32_t startNumber);

// A new list of the labels, adding a reference to each; null with
// 0x8007000e when it cannot be allocated.
IPdfList* NewPageLabelList(const std::vector<IPdfPageLabel*>& labels);
