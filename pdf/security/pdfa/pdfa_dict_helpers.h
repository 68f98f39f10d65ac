#pragma once

// Small dictionary helpers shared by the PDF/A passes.

class CPdfiumDictionary;

// Removes every entry of `dict`, which stays (empty) so references to it
// remain valid. False only for a null dictionary.
bool RemoveDictEntries(CPdfiumDictionary* dict);

// True when `dict` is an output intent ("Type" OutputIntent) whose "S"
// reads `subtype`.
bool IsOutputIntentOfSubtype(const CPdfiumDictionary* dict, const char* subtype);

#include <string_view>

// True when every byte of `text` is below 0x80.
bool IsAsciiText(std::string_view text);
