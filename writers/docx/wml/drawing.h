#pragma once

// wml::CDrawing: w:drawing, the holder of a DrawingML object in a run. The
// writer draws its pictures as VML and makes no drawing; this is a handle.

#include "writers/docx/wml/element.h"

namespace wml {

class CDrawing : public CElement {
 public:
  using CElement::CElement;
};

}  // namespace wml
