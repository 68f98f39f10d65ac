#pragma once

// CHwpxParaProps: the paragraph properties a paragraph builder collects;
// paragraphs with equal records share one header entry.

#include <cstdint>

namespace hwpx {

struct CHwpxParaProps {
  int32_t alignment = 0;
  int32_t firstLineIndent = 0;
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  int32_t lineSpacing = 0;
  int32_t spaceAfter = 0;
  int32_t spaceBefore = 0;
  int32_t reserved[5] = {0, 0, 0, 0, 0};

  bool operator==(const CHwpxParaProps& other) const = default;
};

}  // namespace hwpx
