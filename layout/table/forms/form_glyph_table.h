#pragma once

// The glyph classes of form-field recognition: box glyphs (check boxes)
// and circle glyphs (radio buttons) set in a page's text. The table is
// process-wide, built once and only read afterwards.

#include <cstdint>

enum class FormGlyphClass : uint8_t {
  kNone = 0,
  kBox = 1,
  kCircle = 2,
};

// Builds the table when it does not exist yet (safe from any thread).
void InitFormGlyphTable();
// The class of `codePoint`: the table for U+2000 to U+2B00, three private
// use box glyphs of symbol fonts (U+F02A, U+F0A3, U+F0A8), none elsewhere.
FormGlyphClass ClassifyFormGlyph(uint32_t codePoint);
