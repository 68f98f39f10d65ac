#pragma once

// CXlsxStylesPart: xl/styles.xml, whose root is made with the style
// sheet's skeleton; its entries are written by the workbook's cell style
// table when the writer closes.

#include <memory>

#include "writers/ooxml/opc_part.h"

namespace sml {
class CStyleSheet;
}  // namespace sml

class CXlsxStylesPart : public COpcPart {
 public:
  CXlsxStylesPart();

  std::shared_ptr<sml::CStyleSheet> GetStyleSheet() const { return styleSheet_; }

 private:
  std::shared_ptr<sml::CStyleSheet> styleSheet_;
};
