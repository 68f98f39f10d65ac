#pragma once

// hh:paraProperties: the header's paragraph properties.

#include <cstdint>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

// What one hh:paraPr entry holds.
struct ParaPrValues {
  int32_t id = 0;
  // 0 LEFT, 1 CENTER, 2 RIGHT, 3 JUSTIFY, 4 DISTRIBUTE; any other value
  // gives LEFT.
  int32_t alignment = 0;
  int32_t firstLineIndent = 0;
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  int32_t lineSpacing = 0;
  // hh:border offsets.
  int32_t offsetLeft = 0;
  int32_t offsetRight = 0;
  int32_t offsetTop = 0;
  int32_t offsetBottom = 0;
};

class CParaProperties : public CElement {
 public:
  using CElement::CElement;
  // Appends one hh:paraPr with its six children.
  void AddParaPr(const ParaPrValues& values) const;
  static const char* AlignmentName(int32_t alignment);
};

}  // namespace hwpx::owpml
