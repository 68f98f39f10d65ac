/*
 * Sorts code points into box, circle or neither through a table with one byte per code point,
 * filled from two short lists on the first lookup that needs it. Code points from U+E000 up are
 * compared directly and do not touch the table.
 */
#include "layout/table/forms/form_glyph_table.h"

#include <array>
#include <mutex>

namespace {

constexpr uint32_t kFirst = 0x2000;
constexpr uint32_t kLast = 0x2B00;

constexpr uint32_t kBoxGlyphs[] = {0x20DE, 0x22A0, 0x22A1, 0x2395, 0x25A0, 0x25A1, 0x25A2, 0x25A3,
                                   0x25AB, 0x2610, 0x2611, 0x2612, 0x274F, 0x2750, 0x2751, 0x2752};
constexpr uint32_t kCircleGlyphs[] = {0x20D8, 0x20DD, 0x2299, 0x229A, 0x233E, 0x25C9, 0x25CB, 0x25CC, 0x25CE,
                                      0x25E6, 0x25EF, 0x26AA, 0x26AC, 0x274D, 0x29BF, 0x2A00, 0x2A01, 0x2A02};

std::once_flag g_once;
// Entries start as 0, which is kNone, so Build writes just the listed glyphs; U+2610 lands at
// index 0x610.
std::array<uint8_t, kLast - kFirst + 1> g_table{};

void Build() {
  for (uint32_t c : kBoxGlyphs) g_table[c - kFirst] = static_cast<uint8_t>(FormGlyphClass::kBox);
  for (uint32_t c : kCircleGlyphs) g_table[c - kFirst] = static_cast<uint8_t>(FormGlyphClass::kCircle);
}

}  // namespace

void InitFormGlyphTable() { std::call_once(g_once, Build); }

FormGlyphClass ClassifyFormGlyph(uint32_t codePoint) {
  if (codePoint >= 0xE000) {
    return codePoint == 0xF02A || codePoint == 0xF0A3 || codePoint == 0xF0A8 ? FormGlyphClass::kBox
                                                                              : FormGlyphClass::kNone;
  }
  if (codePoint < kFirst || codePoint > kLast) return FormGlyphClass::kNone;
  // Must precede the read: call_once holds other threads back until Build has finished.
  InitFormGlyphTable();
  return static_cast<FormGlyphClass>(g_table[codePoint - kFirst]);
}
