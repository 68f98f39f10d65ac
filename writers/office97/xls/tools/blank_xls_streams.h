#pragma once

// The streams of the blank Excel 97 workbook, as fixed values: the
// Workbook stream (the globals and one empty worksheet) and the two
// property sets.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace xls97_tools {

std::vector<uint8_t> BlankWorkbookStream();
std::vector<std::pair<std::string, std::vector<uint8_t>>> BlankXlsStreams();

}  // namespace xls97_tools
