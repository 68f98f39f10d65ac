#pragma once

// hp:t: one piece of a run's text.

#include <string_view>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CT : public CElement {
 public:
  using CElement::CElement;
  // Appends the UTF-8 form of `text` as the element's text.
  void SetText(std::wstring_view text) const;
};

}  // namespace hwpx::owpml
