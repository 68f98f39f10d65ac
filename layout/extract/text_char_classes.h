#pragma once

// Character classes of the text stages: which characters are East Asian.

#include <cstdint>

// True for East Asian ideographs, kana, Hangul, CJK compatibility forms
// and half-width katakana; false below U+0100.
bool IsEastAsianChar(int32_t value);
