/*
 * Splits the start of a text into bracket, number and closing punctuation in one pass, while the
 * set of candidate formats can only shrink with each further number character. MatchListPrefix
 * empties the record, scans, and leaves the verdict to ValidateListPrefix, so the scan may stop
 * anywhere without judging what it has collected. Bullets are tested separately, on the first
 * character alone and without the catalogue.
 */
#include "layout/text/list_prefix.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "layout/text/numbering_catalogue.h"

namespace {

// Opening brackets pair with the closing character at the same position.
constexpr std::wstring_view kOpening = L"(\uFF08";
// The first two must keep the order of kOpening; the full stop and the ideographic comma have no
// opening partner and so come last.
constexpr std::wstring_view kClosing = L")\uFF09.\u3001";

// The phase only moves forward, and kPrefix is skipped when the text starts with its number. Where
// a format accepts "1", the text "(1)" passes through all four.
enum class Phase { kStart, kPrefix, kNumber, kSuffix };

}  // namespace

void ClearListPrefixMatch(CListPrefixMatch* match) {
  match->prefix.clear();
  match->number.clear();
  match->suffix.clear();
  match->formats.clear();
  match->valid = false;
}

// A number without any punctuation is valid. "(1" and "(1." fail for want of ")", and "(1）" fails
// because a half-width bracket needs its half-width partner.
void ValidateListPrefix(CListPrefixMatch* match) {
  match->valid = false;
  if (match->formats.empty() || match->number.empty()) return;
  if (!match->prefix.empty()) {
    if (match->suffix.empty() || match->prefix.size() != 1) return;
    const size_t position = kOpening.find(match->prefix[0]);
    if (position == std::wstring_view::npos) return;
    if (match->suffix.find(kClosing[position]) == std::wstring::npos) return;
  }
  match->valid = true;
}

bool MatchListPrefix(CListPrefixMatch* match, const NumberingCatalogue& catalogue, const std::wstring& text) {
  ClearListPrefixMatch(match);
  Phase phase = Phase::kStart;
  for (wchar_t c : text) {
    if (kOpening.find(c) != std::wstring_view::npos) {
      if (phase != Phase::kStart) break;
      match->prefix.push_back(c);
      phase = Phase::kPrefix;
      continue;
    }
    if (kClosing.find(c) != std::wstring_view::npos) {
      if (phase == Phase::kNumber) {
        match->suffix.push_back(c);
        phase = Phase::kSuffix;
        continue;
      }
      // The scan ends here whether or not the character is taken, so a suffix has at most two
      // characters, as in "(1).".
      if (phase == Phase::kSuffix && (c == L'.' || c == L'\u3001')) match->suffix.push_back(c);
      break;
    }
    // Formats see one character at a time, never the number as a whole, so a surviving format has
    // accepted each character by itself.
    const std::wstring one(1, c);
    std::set<const CListNumbering*> accepting;
    for (const auto& member : catalogue.Members()) {
      if (member->IsValid(one)) accepting.insert(member.get());
    }
    if (accepting.empty() || phase == Phase::kSuffix) break;
    if (phase == Phase::kStart || phase == Phase::kPrefix) {
      match->formats = std::move(accepting);
      match->number.push_back(c);
      phase = Phase::kNumber;
      continue;
    }
    std::set<const CListNumbering*> common;
    std::set_intersection(match->formats.begin(), match->formats.end(), accepting.begin(), accepting.end(),
                          std::inserter(common, common.end()));
    // Leaving before the assignment keeps the formats and the number as they were after the last
    // character they agreed on.
    if (common.empty()) break;
    match->formats = std::move(common);
    match->number.push_back(c);
  }
  ValidateListPrefix(match);
  if (match->valid) return true;
  ClearListPrefixMatch(match);
  return false;
}

bool IsSymbolFontName(const std::wstring& fontName) {
  return fontName.find(L"Webdings") != std::wstring::npos || fontName.find(L"Wingdings") != std::wstring::npos;
}

bool IsBulletText(CBulletInfo* info, const std::wstring& fontName, const std::wstring& text) {
  if (text.empty()) return false;
  // The bullet, the minus sign and six private-use codes of symbol fonts.
  static constexpr uint32_t kBullets[] = {0x2022, 0x2212, 0xF06C, 0xF06E, 0xF075, 0xF0FC, 0xF0D8, 0xF0B2};
  const uint32_t c = static_cast<uint32_t>(text[0]);
  if (std::find(std::begin(kBullets), std::end(kBullets), c) != std::end(kBullets) || IsSymbolFontName(fontName)) {
    // Symbol fonts' private-use codes U+F000 to U+F0FF stand for their low
    // byte; the mask alone would also take U+1F000 to U+1F0FF.
    const uint32_t bullet = (c & 0xFF00u) == 0xF000u && c < 0x10000u ? (c & 0xFFu) : c;
    // In a Wingdings font U+F0FC is stored as U+00FC, while U+2022 is stored unchanged.
    info->bulletText = std::wstring(1, static_cast<wchar_t>(bullet));
    info->fontName = fontName;
    info->isBullet = true;
    return true;
  }
  info->fontName.clear();
  info->bulletText.clear();
  info->isBullet = false;
  return false;
}
