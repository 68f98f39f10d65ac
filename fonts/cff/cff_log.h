#pragma once

// The CFF code's diagnostic messages (files opened or not, broken streams,
// tokens of verbose DICT parses), sent to the library's logger as plain
// messages rather than printed.

#include <string>

namespace cff {

void LogCffMessage(const std::string& text);

}  // namespace cff
