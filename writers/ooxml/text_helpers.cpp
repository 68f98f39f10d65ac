#include "writers/ooxml/text_helpers.h"

void TrimSpaces(std::wstring& text) {
  size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) {
    text.clear();
    return;
  }
  size_t last = text.find_last_not_of(L' ');
  text = text.substr(first, last - first + 1);
}

void ReplaceAllNarrow(std::string& text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return;
  size_t at = 0;
  while ((at = text.find(pattern, at)) != std::string::npos) {
    text.replace(at, pattern.size(), replacement);
    at += replacement.size();
  }
}
