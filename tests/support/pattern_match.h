#pragma once

#include <string>

namespace vantrel::testing {

// Whether `text` matches the POSIX extended expression `pattern` (anchored
// by the pattern itself); false for a pattern that does not compile.
bool MatchesPattern(const std::string& text, const std::string& pattern);

}  // namespace vantrel::testing
