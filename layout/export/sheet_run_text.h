#pragma once

// The text of one sheet run: a word's text and `spaces` spaces after it
// (clamped to 0 .. kMaxGapSpaces), as text box and cell runs write it.

#include <cstdint>
#include <string>

class CTextWord;

std::wstring SheetRunText(const CTextWord& word, int32_t spaces);
