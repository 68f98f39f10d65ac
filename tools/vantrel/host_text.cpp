/*
 * Text helpers for options and JSON output. The two number parsers succeed only when the text was
 * used up to its end, so trailing characters make them fail rather than being dropped.
 */
#include "tools/vantrel/host_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string HostJsonString(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and land in the control
  // character branch.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

bool HostParseWhole(const std::string& text, long long low, long long high, long long* value) {
  size_t used = 0;
  try {
    *value = std::stoll(text, &used);
  } catch (...) {
    // stoll throws both for text without a number and for a number past the range of long long.
    return false;
  }
  return used == text.size() && *value >= low && *value <= high;
}

bool HostParseNumberList(const std::string& text, size_t count, double* values) {
  const char* cursor = text.c_str();
  for (size_t i = 0; i < count; ++i) {
    char* end = nullptr;
    values[i] = std::strtod(cursor, &end);
    // An empty item, as in "1,,2", leaves end at cursor and fails here; "nan" and "inf" fail the
    // finite test.
    if (end == cursor || !std::isfinite(values[i])) return false;
    cursor = end;
    if (i + 1 < count) {
      if (*cursor != ',') return false;
      ++cursor;
    }
  }
  // With count 2, "1,2,3" stops at the second comma and is refused.
  return *cursor == '\0';
}

bool HostTakeArgument(const std::string& command, const std::string& argument, std::vector<std::string>* positional,
                      std::string* error) {
  if (argument.size() > 1 && argument[0] == '-') {
    *error = "unknown " + command + " option \"" + argument + "\"";
    return false;
  }
  positional->push_back(argument);
  return true;
}
