#pragma once

// The streams of the blank Word 97 document every .doc output starts from:
// WordDocument (FIB, one paragraph mark of text, the CHPX and PAPX pages,
// the SEPX), 1Table (style sheet, section table, bin tables, drawing
// content, spelling state, piece table, fonts, Dop and the other
// structures, back to back from 0), Data, the two property sets and
// CompObj. Every value is fixed, so the same bytes come out every time.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace doc97_tools {

// Stream paths (as the compound-file kit names them) and their bytes, in
// the order they are written.
std::vector<std::pair<std::string, std::vector<uint8_t>>> BlankDocStreams();

}  // namespace doc97_tools
