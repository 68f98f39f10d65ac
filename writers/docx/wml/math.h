#pragma once

// Holders of Office Math in a paragraph: wml::COMath (m:oMath) and
// wml::COMathPara (m:oMathPara). The writer makes neither; they are handles
// only, but for the justification of a math paragraph.

#include <cstdint>

#include "writers/docx/wml/element.h"

namespace wml {

class COMath : public CElement {
 public:
  using CElement::CElement;
};

class COMathPara : public CElement {
 public:
  using CElement::CElement;

  // m:oMathParaPr / m:jc with m:val: 0 "center", 1 "centerGroup", 2 "left",
  // 3 "right"; "center" for any other value.
  void SetJustification(uint32_t justification);
};

}  // namespace wml
