#pragma once

// Reading RTF in the tests: whether its groups balance, counting the
// escaped braces and backslashes as text; a page's text with its table
// numbers as the body would hold them.

#include <cstddef>
#include <string>

#include "writers/web/rtf/rtf_tables.h"

namespace rtf_test {

// True when every "{" has its "}" and no "}" comes too early.
inline bool BracesBalance(const std::string& rtf) {
  long depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;  // the escaped character, or the first letter of a control word
      continue;
    }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth < 0) return false;
  }
  return depth == 0;
}

inline size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The text with its font and colour marks as the numbers they stand for.
inline std::string Resolved(const std::string& rtf) {
  std::string out;
  ResolveRtfTableNumbers(rtf, nullptr, nullptr, &out);
  return out;
}

}  // namespace rtf_test
