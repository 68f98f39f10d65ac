/*
 * Turns hex text into bytes and back and captures a modifier's dump as a string, so tests can
 * state operands and results as text.
 */
#pragma once

// Hex text and one-call checks for the property modifier tests.

#include <sstream>
#include <string>
#include <vector>

#include "writers/office97/doc/sprm/create_sprm.h"
#include "writers/office97/doc/sprm/sprm.h"

namespace sprmtest {

inline std::vector<uint8_t> Bytes(const std::string& hex) {
  std::vector<uint8_t> out;
  std::string digits;
  for (char c : hex) {
    if (c != ' ') digits.push_back(c);
  }
  // Digits pair up regardless of spaces; an odd last digit is dropped.
  for (size_t k = 0; k + 1 < digits.size(); k += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(k, 2), nullptr, 16)));
  return out;
}

// Lower case with single spaces between bytes, so expected texts must look like "0a ff".
inline std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

inline std::string DumpText(doc97::CSprm& sprm) {
  std::ostringstream out;
  sprm.Dump(out);
  return out.str();
}

}  // namespace sprmtest
