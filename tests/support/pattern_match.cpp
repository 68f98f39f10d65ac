/*
 * Compiles a POSIX extended expression, tests one text against it and frees it again, keeping
 * nothing between calls.
 */
#include "tests/support/pattern_match.h"

#include <regex.h>

namespace vantrel::testing {

bool MatchesPattern(const std::string& text, const std::string& pattern) {
  regex_t compiled;
  if (regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  bool found = regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
  regfree(&compiled);
  return found;
}

}  // namespace vantrel::testing
