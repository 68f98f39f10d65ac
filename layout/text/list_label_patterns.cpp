#include "layout/text/list_label_patterns.h"

#include <string_view>

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A run of digits 1 to 9 and then one digit 0 to 9, starting at `i`: the
// position after it, or npos.
size_t MatchNumberWithoutInnerZero(std::wstring_view text, size_t i) {
  size_t end = i;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == i) return std::wstring_view::npos;
  for (size_t k = i; k + 1 < end; ++k) {
    if (text[k] == L'0') return std::wstring_view::npos;
  }
  return end;
}

// "[1-9][0-9]*" then one of . 、 ． ) ）.
bool IsNumberWithClosing(std::wstring_view text) {
  if (text.size() < 2 || text[0] < L'1' || text[0] > L'9') return false;
  size_t i = 1;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i + 1 == text.size() && std::wstring_view(L".\u3001\uFF0E)\uFF09").find(text[i]) != std::wstring_view::npos;
}

// An opening bracket, a number without inner zero, a closing bracket.
bool IsBracketedNumber(std::wstring_view text) {
  if (text.size() < 3 || std::wstring_view(L"[(\uFF08\u3010").find(text.front()) == std::wstring_view::npos ||
      std::wstring_view(L"])\uFF09\u3011").find(text.back()) == std::wstring_view::npos) {
    return false;
  }
  return MatchNumberWithoutInnerZero(text, 1) == text.size() - 1;
}

// One or more of a single character.
bool IsRunOf(std::wstring_view text, wchar_t c) {
  return !text.empty() && text.find_first_not_of(c) == std::wstring_view::npos;
}

// Numbers without inner zero joined by full stops, at least two of them.
bool IsDottedNumber(std::wstring_view text) {
  size_t i = MatchNumberWithoutInnerZero(text, 0);
  int parts = 0;
  while (i != std::wstring_view::npos && i < text.size()) {
    if (text[i] != L'.') return false;
    i = MatchNumberWithoutInnerZero(text, i + 1);
    ++parts;
  }
  return i == text.size() && parts >= 1;
}

}  // namespace

bool IsListLabelText(const std::wstring& text) {
  const std::wstring_view view(text);
  return IsNumberWithClosing(view) || IsBracketedNumber(view) || IsRunOf(view, L'\u2022') || IsRunOf(view, L'.') ||
         IsDottedNumber(view);
}
