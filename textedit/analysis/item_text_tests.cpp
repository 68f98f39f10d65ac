/*
 * Plain character scans that classify an item's text as a number or a label, and count or strip
 * its blanks. None of them keeps state, and apart from the trimming, which rewrites its argument,
 * they only read the text. The overloads for pieces fetch the piece's text and pass it to the
 * string versions, so both count alike.
 */
#include "textedit/analysis/item_text_tests.h"

#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

bool IsNumberText(const std::wstring& text) {
  size_t first = 0;
  const size_t n = text.size();
  while (first < n && (text[first] == L' ' || text[first] == L'\xFFE5' || text[first] == L'$')) ++first;
  if (first == n) return false;
  size_t end = n;
  while (end > first && (text[end - 1] == L'*' || text[end - 1] == L' ')) --end;
  // A text such as "$ *" ends here: after the skipped start nothing but dropped characters is
  // left.
  if (end == first) return false;
  int periods = 0;
  for (size_t i = first; i < end; ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') continue;
    // Commas are not checked for groups of three, so "1,2,3" counts as a number. A sign or a
    // letter refuses the text.
    if (c != L',' && c != L'.') return false;
    if (i == first || i + 1 == end) return false;
    if (c == L'.' && ++periods > 1) return false;
  }
  return true;
}

// The end is cut first, so for a text of blanks alone both bounds meet at 0 and the result is
// empty.
void TrimSpacesAndTabs(std::wstring* text) {
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  size_t end = text->size();
  while (end > 0 && blank((*text)[end - 1])) --end;
  size_t start = 0;
  while (start < end && blank((*text)[start])) ++start;
  *text = text->substr(start, end - start);
}

// A tab stops the count here, though TrimSpacesAndTabs would remove it.
int32_t CountLeadingBlanks(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == L' ') ++i;
  return static_cast<int32_t>(i);
}

int32_t CountTrailingBlanks(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && text[text.size() - 1 - i] == L' ') ++i;
  return static_cast<int32_t>(i);
}

int32_t CountLeadingBlanks(const CTextPiece& piece) { return CountLeadingBlanks(piece.GetText()); }
int32_t CountTrailingBlanks(const CTextPiece& piece) { return CountTrailingBlanks(piece.GetText()); }

bool EndsWithChar(const std::wstring& text, wchar_t c) {
  size_t i = text.size();
  while (i > 0 && text[i - 1] == L' ') --i;
  return i > 0 && text[i - 1] == c;
}

bool EndsWithColonLabel(const std::wstring& text, wchar_t end, wchar_t filler) {
  if (text.empty()) return false;
  if (text.back() == end) return true;
  // Walk back over blanks and fillers; reaching the first character ends
  // the walk without a label.
  for (size_t j = text.size(); j-- > 0;) {
    if (j == 0) return false;
    const wchar_t c = text[j];
    if (c == end) return true;
    // With filler "_", "Name: __" is walked back over two fillers and a blank to the colon.
    if (c != L' ' && c != filler) return false;
  }
  return false;
}

}  // namespace textedit::analysis
