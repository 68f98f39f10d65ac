#pragma once

// Small text operations the writers share.

#include <string>
#include <string_view>

// Removes every leading and trailing U+0020 (tabs and other white space
// stay); a text of spaces only becomes empty.
void TrimSpaces(std::wstring& text);

// Replaces every occurrence of `pattern` in `text`, searching on after each
// inserted replacement, so a replacement holding the pattern is not
// replaced again. An empty pattern changes nothing.
void ReplaceAllNarrow(std::string& text, std::string_view pattern, std::string_view replacement);
