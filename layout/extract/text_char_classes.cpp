#include "layout/extract/text_char_classes.h"

namespace {

bool InRange(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

}  // namespace

bool IsEastAsianChar(int32_t v) {
  if (v < 256) return false;
  return InRange(v, 0x1100, 0x11FF) || InRange(v, 0x2E80, 0x2FFF) || v == 0x3005 || v == 0x3006 ||
         InRange(v, 0x3021, 0x3029) || InRange(v, 0x3031, 0x3035) || InRange(v, 0x3040, 0x9FBF) ||
         InRange(v, 0xAC00, 0xD7AF) || InRange(v, 0xF900, 0xFAFF) || InRange(v, 0xFE30, 0xFE4F) ||
         InRange(v, 0xFF66, 0xFF9D) || InRange(v, 0x20000, 0x2A6DF) || InRange(v, 0x2F800, 0x2FA1F);
}
