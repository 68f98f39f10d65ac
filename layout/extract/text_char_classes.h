#pragma once

// Character classes of the text page builder: which characters are East
// Asian (each one a word of its own), which are break punctuation, and
// whether a word's text may be merged with its neighbours, and which have
// no printable reading.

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

// True when `text` is two or more combining marks and nothing else: one
// mark stretched over several letters, drawn as copies of itself (a vector
// arrow over "dr"), which stands over those letters rather than meeting
// one of them as its accent.
bool IsStretchedMark(std::wstring_view text);

// The combining mark a spacing accent stands for when it is drawn over a
// letter (U+0060 grave, U+00B4 acute, U+02C6 circumflex, U+02DC tilde,
// U+00AF and U+02C9 macron, U+02D8 breve, U+02D9 dot, U+00A8 diaeresis,
// U+02DA ring, U+02DD double acute, U+02C7 caron, U+00B8 cedilla, U+02DB
// ogonek); 0 for every other value.
uint32_t CombiningFormOfAccent(uint32_t value);

// True when two words that overlap along their line are pieces drawn
// together on purpose rather than one drawn over the other: either meets
// the other with an accent or combining mark (TeX kerns a letter back
// under the accent drawn before it), they meet with the same character
// (copies of one stretched glyph), or both meeting characters are
// symbols TeX builds longer ones from (arrows, relations and operators,
// dashes, "-" and "=": the long arrow of an arrow and a minus).
bool AreOverlappingPieces(uint32_t last, uint32_t next);

// True for the Latin letters (ASCII, Latin-1 and Latin Extended-A and B,
// dotless i and j) and the Greek letters: the letters a spacing accent may
// be drawn over.
bool IsAccentableLetter(uint32_t value);

// The letters of a Latin ligature code point (U+FB00 to U+FB06: ff, fi, fl,
// ffi, ffl, long s t, st), so that words hold what a reader searches for;
// an empty view for every other value.
std::u32string_view LigatureLetters(uint32_t value);

// True for the control characters: C0 (below U+0020), DEL (U+007F) and C1
// (U+0080 to U+009F), and for negative values. None of them prints: a
// glyph read as one has no text reading.
bool IsControlChar(int32_t value);
