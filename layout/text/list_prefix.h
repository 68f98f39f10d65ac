#pragma once

// The list-label and bullet tests on the leading text of a paragraph:
// MatchListPrefix splits it into an opening bracket, a number and closing
// punctuation and finds the catalogue formats that can have written the
// number; IsBulletText recognises a bullet character or a symbol font.

#include <string>

#include "layout/model/bullet_info.h"
#include "layout/model/list_prefix_match.h"

class NumberingCatalogue;

// Fills `match` from the leading characters of `text` and answers its
// valid flag. The scan keeps a phase (start, after an opening bracket,
// inside the number, after a closing character): "(" or "（" opens at the
// start only; ")", "）", "." or "、" close a number, and after them one
// more "." or "、" is taken; every other character narrows the formats
// (those of `catalogue` whose IsValid accepts it) and extends the number,
// and ends the scan when none is left. An invalid match is emptied again
// (listStart is never touched).
bool MatchListPrefix(CListPrefixMatch* match, const NumberingCatalogue& catalogue, const std::wstring& text);

// Empties prefix, number, suffix and formats and clears valid.
void ClearListPrefixMatch(CListPrefixMatch* match);

// Sets valid: formats and number must not be empty; an opening bracket
// must be the whole prefix and its closing partner must occur in the
// suffix.
void ValidateListPrefix(CListPrefixMatch* match);

// False, `info` untouched, for an empty text. Otherwise the first
// character is a bullet when it is U+2022, U+2212, U+F06C, U+F06E, U+F075,
// U+F0FC, U+F0D8 or U+F0B2, or when the font is a symbol font: then `info`
// gets the font and the character (a code of U+F000 to U+F0FF reduced to
// its low byte) and the answer is true; otherwise `info` is emptied. The
// list detection knows more bullets (IsListBulletText).
bool IsBulletText(CBulletInfo* info, const std::wstring& fontName, const std::wstring& text);

// True when the font name contains "Webdings" or "Wingdings" (exact case).
bool IsSymbolFontName(const std::wstring& fontName);
