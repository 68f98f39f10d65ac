#pragma once

#include <cstdint>

#include "writers/docx/wml/element.h"

namespace wml {

// wml::CInd: w:ind, the indentation of a paragraph, each attribute a signed
// decimal in its own unit (twentieths of a point, or hundredths of a
// character for the Chars attributes).
class CInd : public CElement {
 public:
  using CElement::CElement;
  // A new, unattached w:ind.
  explicit CInd(CXmlDocument* document) : CElement(document, "w:ind") {}

  void SetLeft(int32_t value);
  void SetLeftChars(int32_t value);
  void SetRight(int32_t value);
  void SetRightChars(int32_t value);
  void SetHanging(int32_t value);
  void SetHangingChars(int32_t value);
  void SetFirstLine(int32_t value);
  void SetFirstLineChars(int32_t value);
};

}  // namespace wml
