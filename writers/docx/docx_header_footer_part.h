#pragma once

// CDocxHeaderFooterPart: "/word/header<n>.xml" or "/word/footer<n>.xml",
// one header or footer that the sections of the main document refer to.

#include <cstdint>
#include <memory>

#include "writers/ooxml/opc_part.h"

namespace wml {
class CHeaderFooter;
}

class CDocxHeaderFooterPart : public COpcPart {
 public:
  // Part `number` (from 1) of its kind, with an empty root.
  CDocxHeaderFooterPart(bool footer, uint32_t number);

  bool IsFooter() const { return footer_; }
  std::shared_ptr<wml::CHeaderFooter> GetRoot() const { return root_; }

 private:
  bool footer_;
  std::shared_ptr<wml::CHeaderFooter> root_;
};
