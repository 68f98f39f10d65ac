#pragma once

// wml::CObject: w:object, the holder of an embedded object in a run; a
// handle only.

#include "writers/docx/wml/element.h"

namespace wml {

class CObject : public CElement {
 public:
  using CElement::CElement;
};

}  // namespace wml
