#pragma once

// hh:numberings: the header's one numbering definition.

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

class CNumberings : public CElement {
 public:
  using CElement::CElement;
  // Numbering 1 with its seven level heads.
  void AddDefaults() const;
};

}  // namespace hwpx::owpml
