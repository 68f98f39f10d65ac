#pragma once

// CSectionSprm: the base of the section family (property type 4); its Dump
// is DumpSectionSprm. No object of it is made by itself.

#include <ostream>
#include <utility>
#include <vector>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CSectionSprm : public CSprm {
 public:
  void ParseOperand() override {}
  PropertyType GetPropertyType() const override { return kPropertySection; }
  // Equals stays that of CSprm: false, also for the object itself.
  std::ostream& Dump(std::ostream& out) override;

 protected:
  CSectionSprm(uint16_t code, std::vector<uint8_t> operand) : CSprm(code, std::move(operand), code) {}
};

// The property type part, then "\t{SectionType:", the sprm name of the class
// code ("unknown" for a code the family has no class for) and "}".
std::ostream& DumpSectionSprm(const CSprm& sprm, std::ostream& out);

}  // namespace doc97
