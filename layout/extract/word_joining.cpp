#include "layout/extract/word_joining.h"

#include <algorithm>

#include "layout/extract/text_char_classes.h"
#include "layout/model/layout_page.h"
#include "layout/model/rotated_text_word.h"
#include "layout/model/text_word.h"

namespace {

// A word space is at least this share of the font size; letters of East
// Asian text count as one word up to this many font sizes apart.
constexpr float kMinWordSpace = 0.1f;
constexpr float kMaxEastAsianLetterSpace = 3.0f;

bool IsEastAsian(wchar_t c) { return IsEastAsianChar(static_cast<int32_t>(c)); }

// East Asian text written without word spaces: Chinese and Japanese, not
// Korean, whose Hangul words are spaced.
bool IsUnspacedEastAsian(wchar_t c) {
  const bool hangul = (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
  return !hangul && IsEastAsian(c);
}

bool IsBlank(wchar_t c) { return c == L' ' || c == 0xA0 || c == 0x3000; }

bool IsHyphen(wchar_t c) { return c == L'-' || c == 0xAD || c == 0x2010; }

// ASCII letters and the letters of the other scripts (punctuation, symbols
// and the general punctuation block excluded), without the locale.
bool IsLetter(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  return c < 0x2000 || (c >= 0x2C00 && c < 0x2E00) || (c >= 0xA640 && c < 0xD800);
}

}  // namespace

float WordGapAlongLine(const CLayoutPage& page, int32_t rotation, const CTextWord& word, const CTextWord& next) {
  // Words at an angle between the axes part along their own baseline.
  if (word.IsRotated() && next.IsRotated()) {
    return static_cast<const CRotatedTextWord&>(next).upright.left - static_cast<const CRotatedTextWord&>(word).upright.right;
  }
  const CPdfiumRect d = page.PageToDeviceRect(word.rect);
  const CPdfiumRect n = page.PageToDeviceRect(next.rect);
  switch ((rotation % 360 + 360) % 360) {
    case 90:
      return n.bottom - d.top;
    case 180:
      return d.left - n.right;
    case 270:
      return d.bottom - n.top;
    default:
      return n.left - d.right;
  }
}

bool NeedsBlankBetween(const CTextWord& word, const CTextWord& next, float gap) {
  if (word.text.empty() || next.text.empty()) return gap > 0.0f;
  if (IsBlank(word.text.back()) || IsBlank(next.text.front())) return false;
  const float size = std::min(word.fontSize, next.fontSize);
  if (IsUnspacedEastAsian(word.text.back()) && IsUnspacedEastAsian(next.text.front()))
    return gap > kMaxEastAsianLetterSpace * size;
  return word.spaceFollows || gap >= kMinWordSpace * size;
}

bool EndsInSplittingHyphen(const CTextWord& last, const CTextWord& next) {
  const std::wstring& a = last.text;
  return a.size() >= 2 && IsHyphen(a.back()) && IsLetter(a[a.size() - 2]) && !next.text.empty() &&
         IsLetter(next.text.front());
}

bool JoinsAcrossLineBreak(const CTextWord& last, const CTextWord& next) {
  if (EndsInSplittingHyphen(last, next)) return true;
  return !last.text.empty() && !next.text.empty() && IsUnspacedEastAsian(last.text.back()) &&
         IsUnspacedEastAsian(next.text.front());
}

bool JoinAccentsOverLetter(CTextWord& word, const CTextWord& accents) {
  if (word.text.empty() || accents.text.empty() || word.charEnds.size() != word.text.size()) return false;
  size_t letter = word.text.size();
  while (letter > 0 && IsCombiningMark(static_cast<uint32_t>(word.text[letter - 1]))) --letter;
  if (letter == 0 || !IsAccentableLetter(static_cast<uint32_t>(word.text[letter - 1]))) return false;
  --letter;
  for (wchar_t c : accents.text) {
    if (!CombiningFormOfAccent(static_cast<uint32_t>(c))) return false;
  }
  // A second accent (the acute of Vietnamese "ế") may stand to the right
  // of the first: it need only start over the letter.
  const float middle = 0.5f * (accents.rect.left + accents.rect.right);
  const bool marked = letter + 1 < word.text.size();
  if (middle < word.charStarts[letter] ||
      (marked ? accents.rect.left >= word.charEnds[letter] : middle > word.charEnds[letter]))
    return false;
  const float end = word.charEnds.back();
  for (wchar_t c : accents.text) {
    word.text.push_back(static_cast<wchar_t>(CombiningFormOfAccent(static_cast<uint32_t>(c))));
    word.charStarts.push_back(end);
    word.charEnds.push_back(end);
  }
  word.rect.Union(accents.rect);
  return true;
}
