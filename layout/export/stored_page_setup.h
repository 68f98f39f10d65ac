#pragma once

// CStoredPageSetup: the page setup a page builder keeps for itself. The
// eight getters (slots 0 to 7) answer what the setters (slots 8 to 15)
// stored last, all 0 until then; a builder that also writes a value into
// its document, clamps it or ignores it overrides that setter and keeps
// what its getter is to answer in the members below.

#include <cstdint>

#include "layout/export/layout_target.h"

class CStoredPageSetup : public ILayoutPage {
 public:
  LayoutPageSize GetPageSize() override { return size_; }
  int32_t GetLeftMargin() override { return left_; }
  int32_t GetTopMargin() override { return top_; }
  int32_t GetRightMargin() override { return right_; }
  int32_t GetBottomMargin() override { return bottom_; }
  int32_t GetHeaderDistance() override { return header_; }
  int32_t GetFooterDistance() override { return footer_; }
  uint8_t IsVertical() override { return vertical_; }
  void SetPageSize(const LayoutPageSize& size) override { size_ = size; }
  void SetLeftMargin(int32_t value) override { left_ = value; }
  void SetTopMargin(int32_t value) override { top_ = value; }
  void SetRightMargin(int32_t value) override { right_ = value; }
  void SetBottomMargin(int32_t value) override { bottom_ = value; }
  void SetHeaderDistance(int32_t value) override { header_ = value; }
  void SetFooterDistance(int32_t value) override { footer_ = value; }
  void SetVertical(uint8_t vertical) override { vertical_ = vertical; }

 protected:
  LayoutPageSize size_;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t right_ = 0;
  int32_t bottom_ = 0;
  int32_t header_ = 0;
  int32_t footer_ = 0;
  uint8_t vertical_ = 0;
};
