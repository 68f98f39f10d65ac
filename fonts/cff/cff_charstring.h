#pragma once

// Type 2 charstring flattening: every subroutine call of a charstring is
// replaced by the body of the subroutine called, so that a subset can be
// written without subroutines. The byte stream is followed only as far as
// numbers, operators, calls, the ends of subroutines and the length of
// hint masks need; nothing else is re-encoded. Also a token listing and a
// text listing of a charstring, for diagnostics.

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"

namespace cff {

// The bias of subroutine numbers for an INDEX of `count` subroutines.
int32_t SubrBias(uint16_t count);

// The charstring with every callsubr and callgsubr (and the number before
// it) replaced by the flattened subroutine, without its return. An
// endchar ends the glyph, also inside a subroutine. The counters and the
// last operator are shared by all nesting levels and left as the glyph
// ends. A level that breaks the format (a number or mask cut off by the
// end, a call without its number, a subroutine that does not exist, more
// than ten nested calls, a result past the size limits) contributes
// nothing; at the top that makes the whole result empty.
std::vector<uint8_t> FlattenCharstring(const std::vector<uint8_t>& charstring, const CffIndex* localSubrs,
                                       const CffIndex& globalSubrs, uint64_t& operandCount, uint64_t& stemCount,
                                       uint8_t lastOperator[2]);

struct CharstringToken {
  std::string name;
  std::vector<int32_t> operands;
};

// The operators of a charstring with the numbers before each; empty for a
// charstring whose last number or escape is cut off.
std::vector<CharstringToken> ListCharstringTokens(const std::vector<uint8_t>& charstring);
// The numbers and operator names, each followed by one space;
// "Syntax_Error" for a charstring whose last number or escape is cut off.
std::string CharstringToText(const std::vector<uint8_t>& charstring);

}  // namespace cff
