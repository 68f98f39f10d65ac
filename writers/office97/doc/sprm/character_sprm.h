#pragma once

// CCharacterSprm: the base of the character family (property type 2); its Dump
// is DumpCharacterSprm. No object of it is made by itself.

#include <ostream>
#include <utility>
#include <vector>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CCharacterSprm : public CSprm {
 public:
  void ParseOperand() override {}
  PropertyType GetPropertyType() const override { return kPropertyCharacter; }
  // Same property type and class code; the per-code classes also compare
  // their values.
  bool Equals(const CSprm& other) const override;
  std::ostream& Dump(std::ostream& out) override;

 protected:
  CCharacterSprm(uint16_t code, std::vector<uint8_t> operand) : CSprm(code, std::move(operand), code) {}
};

// The property type part, then "\t{CharacterType:", the sprm name of the class
// code ("Unknown" for a code the family has no class for) and "}".
std::ostream& DumpCharacterSprm(const CSprm& sprm, std::ostream& out);

}  // namespace doc97
