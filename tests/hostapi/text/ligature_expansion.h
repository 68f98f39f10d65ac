#pragma once

// ExpandLigatures: the text with its ligature characters as the letters
// pdftotext prints for them, so that a model's text compares with the
// tool's words.

#include <string>

inline std::u32string ExpandLigatures(const std::u32string& text) {
  std::u32string out;
  for (char32_t c : text) {
    switch (c) {
      case 0xFB00: out += U"ff"; break;
      case 0xFB01: out += U"fi"; break;
      case 0xFB02: out += U"fl"; break;
      case 0xFB03: out += U"ffi"; break;
      case 0xFB04: out += U"ffl"; break;
      default: out += c;
    }
  }
  return out;
}
