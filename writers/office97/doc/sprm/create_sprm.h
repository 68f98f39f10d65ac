#pragma once

// CreateSprm: the dispatcher over the five family factories.

#include <memory>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

// Hands the raw sprm to the factory of its sgc (bits 10-12: 1 paragraph,
// 2 character, 3 picture, 4 section, 5 table) and returns its object; for
// sgc 0, 6 or 7, or a code the family has no class for, a CGenericSprm
// with the code and a copy of the operand (not parsed). Never empty; an
// exception of the family factory passes to the caller.
std::shared_ptr<CSprm> CreateSprm(const RawSprm& raw);

}  // namespace doc97
