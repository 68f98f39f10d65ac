/*
 * Walks the object's bytes token by token, tracking dictionary and array depth and whether the
 * next name is a key or a value. The first matching key sets the start of the span, and the next
 * key or the closing ">>" sets its end.
 */
#include "hostapi/base/dict_value_span.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

// The end of a literal string opening at `i`: past its balancing ")".
size_t SkipLiteralString(std::string_view s, size_t i) {
  size_t depth = 0;
  for (; i < s.size(); ++i) {
    // An escaped character is skipped, so "\)" does not close the string. For "(a(b)c)" the depth
    // runs 1, 2, 1, 0 and the end is 7.
    if (s[i] == '\\') {
      ++i;
    } else if (s[i] == '(') {
      ++depth;
    } else if (s[i] == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return s.size();
}

// The end of a regular token (a name's characters, a number, a keyword).
size_t SkipRegular(std::string_view s, size_t i) {
  while (i < s.size() && !IsWhite(s[i]) && !IsDelimiter(s[i])) ++i;
  return i;
}

}  // namespace

bool FindDictValueSpan(std::string_view s, std::string_view key, size_t* begin, size_t* end) {
  size_t dictDepth = 0;
  size_t arrayDepth = 0;
  bool expectKey = false;
  bool found = false;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    // True directly inside the object's own dictionary, where names can be keys.
    const bool topLevel = dictDepth == 1 && arrayDepth == 0;
    if (IsWhite(c)) {
      ++i;
      continue;
    }
    if (c == '%') {
      while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
      continue;
    }
    if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
      ++dictDepth;
      if (dictDepth == 1) expectKey = true;
      i += 2;
      continue;
    }
    if (c == '>' && i + 1 < s.size() && s[i + 1] == '>') {
      if (dictDepth == 1 && arrayDepth == 0) {
        // Reaching the end without a match means the key is missing; otherwise the value was the
        // last one.
        if (!found) return false;
        *end = i;
        return true;
      }
      if (dictDepth > 0) --dictDepth;
      if (dictDepth == 1 && arrayDepth == 0) expectKey = true;
      i += 2;
      continue;
    }
    if (dictDepth == 0) {
      // Before the dictionary: the object number, generation and "obj".
      i = IsDelimiter(c) ? i + 1 : SkipRegular(s, i);
      continue;
    }
    if (c == '/') {
      const size_t nameEnd = SkipRegular(s, i + 1);
      // In "<< /A /B /C 12 >>" the name B is a value, so searching for "B" fails, while "C" gives
      // the span " 12 ".
      if (topLevel && expectKey) {
        if (found) {
          *end = i;
          return true;
        }
        if (s.substr(i + 1, nameEnd - i - 1) == key) {
          found = true;
          *begin = nameEnd;
        }
        expectKey = false;
      } else if (topLevel) {
        expectKey = true;
      }
      i = nameEnd;
      continue;
    }
    if (c == '(') {
      i = SkipLiteralString(s, i);
    } else if (c == '<') {
      // A hex string is skipped whole; an unclosed one runs to the end and the search fails.
      const size_t close = s.find('>', i);
      i = close == std::string_view::npos ? s.size() : close + 1;
    } else if (c == '[') {
      ++arrayDepth;
      ++i;
      continue;
    } else if (c == ']') {
      if (arrayDepth > 0) --arrayDepth;
      ++i;
    } else if (IsDelimiter(c)) {
      ++i;
      continue;
    } else {
      i = SkipRegular(s, i);
    }
    // A finished value at the top level makes the next name a key. It stays so over several
    // tokens, as in "1 0 R".
    if (dictDepth == 1 && arrayDepth == 0) expectKey = true;
  }
  return false;
}
