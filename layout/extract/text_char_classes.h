#pragma once

// Character classes of the text page builder: which characters are East
// Asian (each one a word of its own), which are break punctuation, and
// whether a word's text may be merged with its neighbours.

#include <cstdint>
#include <string>
#include <string_view>

// True for East Asian ideographs, kana, Hangul, CJK compatibility forms
// and half-width katakana; false below U+0100.
bool IsEastAsianChar(int32_t value);

// True for the ASCII break punctuation (1 to 4 and ! " ' ( ) , - . / : ; ?
// [ ] { }) and the listed Latin-1, general, CJK, small-form and
// full-width punctuation. Only the low 16 bits of `value` are examined.
bool IsBreakPunctuation(int32_t value);

// True when no character of `text` is East Asian (from U+0100 on), break
// punctuation or an ASCII joiner (6 ' , - . /); true for an empty text.
bool IsTextWithoutBreaks(std::wstring_view text);

// True for the combining diacritical marks (U+0300 to U+036F, their
// extended, supplement and for-symbols blocks, and the half marks).
bool IsCombiningMark(uint32_t value);

// The letters of a Latin ligature code point (U+FB00 to U+FB06: ff, fi, fl,
// ffi, ffl, long s t, st), so that words hold what a reader searches for;
// an empty view for every other value.
std::u32string_view LigatureLetters(uint32_t value);
