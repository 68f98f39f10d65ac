#pragma once

// CLayoutParagraph: consecutive lines of one paragraph, with the
// alignment code the paragraph builder computes (0 until then).

#include <cstdint>

#include "layout/text/layout_group.h"

class CLayoutParagraph : public CLayoutGroup {
 public:
  CLayoutParagraph() : CLayoutGroup(kLayoutParagraph) {}
  ~CLayoutParagraph() override;

  // 0 not computed, 1 left, 2 right, 3 centred, 4 justified.
  uint32_t alignment = 0;
};
