#pragma once

// Text measuring for the exporters: a text run's width and height in a
// named installed font at a size, laid out unshaped with every character
// advanced by its glyph plus a kern of size x -0.001, and how many copies
// of a comma fit a gap. Nothing is cached; every call looks the font up
// again. A name without an installed font is measured in the font
// "Helvetica" resolves to.

#include <cstdint>
#include <string>

class CTextWord;

struct TextExtent {
  float width = 0;
  float height = 0;
};

// The typographic width and height (ascent + descent + leading) of `text`
// in `fontName` at `size`; zero for an empty text or one that is no valid
// UTF-32.
TextExtent MeasureTextBounds(const std::wstring& fontName, const std::wstring& text, float size);
// The width of `text` in the font named `fontName` followed by " bold"
// when `bold` and " italic" when `italic`.
float MeasureTextWidth(bool bold, bool italic, const wchar_t* fontName, const std::wstring& text, float size);
// MeasureTextWidth with every "." measured as "," and the size snapped to
// the nearest half point (10.25 becomes 10.5).
float GetTextWidth(const std::wstring& text, const std::wstring& fontName, bool bold, bool italic, float size);
// Shares of NarrowerPrint: the measured width below which a word counts
// as printed narrower than the page draws it, and the least shortfall, of
// its font size.
inline constexpr float kNarrowPrintShare = 0.75f;
inline constexpr float kNarrowPrintSize = 0.25f;
// The points by which a word of one character (a symbol, an operator, a
// bracket), measured in its font (GetTextWidth), falls short of its
// `extent` on the page when it measures less than kNarrowPrintShare of it
// and the shortfall is more than kNarrowPrintSize of its size (the page's
// 12-point-wide integral sign that a substitute font draws 6 wide, which
// would pull the words after it onto it); 0 otherwise, for longer words,
// whose measure a substitute font moves less, and for combining marks.
float NarrowerPrint(const CTextWord& word, float extent);
// How many commas in the word's font at its (snapped) size fit
// `available`: 0 up to half a comma, at least 1 beyond; a comma without
// width fits once into any positive width. The count saturates at the
// 32-bit range.
int32_t CountCharFits(const CTextWord* word, float available);
// Replaces every occurrence of `find` (searched from the start again after
// each replacement) and returns how many were replaced; 0 for an empty
// `find`. A replacement holding `find` is not searched again.
int32_t ReplaceAllOccurrences(std::wstring* text, const std::wstring& find, const std::wstring& replacement);

// The size snapped to the nearest half point, halves away from zero.
float SnapToHalfPoint(float size);
