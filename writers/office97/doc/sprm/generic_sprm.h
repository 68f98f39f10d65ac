#pragma once

// CGenericSprm: the modifier of a code that no family knows. It keeps the
// raw sprm unchanged: GetOperand gives it back, GetSize is 2 plus its
// operand, Equals is false and the dump is the property type part alone
// ("{PopertyType:Unknown}").

#include <cstdint>
#include <utility>
#include <vector>

#include "writers/office97/doc/sprm/raw_sprm.h"
#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

class CGenericSprm final : public CSprm {
 public:
  CGenericSprm(uint16_t code, std::vector<uint8_t> operand) : CSprm(code, std::move(operand), code) {}
  // CheckOperandSize on the held sprm.
  void ParseOperand() override { CheckOperandSize(raw_); }
  PropertyType GetPropertyType() const override { return kPropertyUnknown; }
};

}  // namespace doc97
