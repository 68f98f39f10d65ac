#pragma once

// CParagraphSprm: the base of the paragraph family (property type 3); its Dump
// is DumpParagraphSprm. No object of it is made by itself.

#include <ostream>
#include <utility>
#include <vector>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CParagraphSprm : public CSprm {
 public:
  void ParseOperand() override {}
  PropertyType GetPropertyType() const override { return kPropertyParagraph; }
  // Equals stays that of CSprm: false, also for the object itself.
  std::ostream& Dump(std::ostream& out) override;

 protected:
  CParagraphSprm(uint16_t code, std::vector<uint8_t> operand) : CSprm(code, std::move(operand), code) {}
};

// The property type part, then "\t{ParagraphType:", the sprm name of the class
// code ("Unknown" for a code the family has no class for) and "}".
std::ostream& DumpParagraphSprm(const CSprm& sprm, std::ostream& out);

}  // namespace doc97
