#pragma once

// Symbol-font text: fonts such as Symbol, OpenSymbol and Wingdings put
// their glyphs at private-use codes (U+F020 to U+F0FF, the font's own code
// plus 0xF000), which no text font shows. Their bullets and list marks are
// written as the Unicode characters they draw.

#include <string>
#include <string_view>

enum class SymbolFontKind {
  kNone,
  kSymbol,     // the Symbol encoding: Symbol, OpenSymbol, Standard Symbols
  kWingdings,  // Wingdings
};

// The encoding a font name (a subset tag and case do not count) stands
// for.
SymbolFontKind SymbolFontKindOfName(std::wstring_view name);

// Replaces, in place, each private-use code of the font's bullets and
// list marks (Symbol's bullet 0xB7, Wingdings' 0xA7 small square, 0x6C
// circle, 0xD8 arrowhead, 0xFC check mark, …) by its Unicode character,
// one for one, so the text keeps its length. True when one was replaced.
bool MapSymbolFontText(SymbolFontKind kind, std::wstring* text);
