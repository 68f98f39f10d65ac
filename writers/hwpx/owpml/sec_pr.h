#pragma once

// hp:secPr: the section's settings (text direction, grid, start numbers,
// visibility, line numbers, the page size with fixed margins, note layout
// and the three page border fills).

#include <cstdint>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CSecPr : public CElement {
 public:
  using CElement::CElement;
  // A Letter page (8.5 by 11 inches) in HWPUNIT, 1/7200 inch.
  static constexpr int32_t kLetterWidth = 61200;
  static constexpr int32_t kLetterHeight = 79200;

  // Writes the attributes and the ten children of a section whose pages
  // are `width` by `height` HWPUNIT.
  void SetDefault(int32_t width = kLetterWidth, int32_t height = kLetterHeight) const;
};

}  // namespace hwpx::owpml
