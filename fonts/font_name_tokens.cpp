/*
 * Scores how alike font names are by splitting them into words and comparing the word sets.
 * TokenizeFontName makes the sets, CachedTokens keeps them in tables shared between threads,
 * TokenSetCoverage measures one set against another, and NameSetSimilarity takes the best result
 * over several candidate names. FaceRecordSimilarity combines a PostScript score and a family
 * score into one figure.
 */
#include "fonts/font_name_tokens.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/font_catalog_item.h"

namespace {

constexpr wchar_t kSeparators[] = {L' ', L'_', L',', L'-', L'+', L'.'};

constexpr std::wstring_view kIgnorableWords[] = {
    L"Pro",  L"Regular",   L"New",   L"Script", L"Gothic", L"Bold",  L"Segoe", L"Semibold",
    L"Condensed", L"Black", L"Microsoft", L"Roman", L"Light", L"Adobe", L"Std", L"Medium",
};

bool IsLower(wchar_t c) { return c >= L'a' && c <= L'z'; }
bool IsUpper(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool AllDigits(const std::wstring& token) { return std::all_of(token.begin(), token.end(), IsDigit); }

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Names tokenized before, by the two flags: matching compares the same
// installed names with every font of a document, strategy by strategy.
// At most kTokenCacheSize names per pair of flags; a full table starts
// over.
constexpr size_t kTokenCacheSize = 4096;

std::shared_ptr<const FontTokenSet> CachedTokens(const std::wstring& name, bool cut, bool drop) {
  static std::mutex lock;
  static std::unordered_map<std::wstring, std::shared_ptr<const FontTokenSet>> tables[4];
  // cut and drop change the tokens, so each pair of flags has its own table, numbered 0 to 3.
  auto& table = tables[(cut ? 2 : 0) + (drop ? 1 : 0)];
  {
    std::lock_guard<std::mutex> guard(lock);
    auto it = table.find(name);
    if (it != table.end()) return it->second;
  }
  // The lock is not held while tokenizing, so two threads may work out the same name; emplace then
  // keeps the first entry, and both sets are equal.
  auto tokens = std::make_shared<const FontTokenSet>(TokenizeFontName(name, cut, drop));
  std::lock_guard<std::mutex> guard(lock);
  // Sets already handed out survive the clearing through their shared_ptr.
  if (table.size() >= kTokenCacheSize) table.clear();
  table.emplace(name, tokens);
  return tokens;
}

}  // namespace

FontTokenSet TokenizeFontName(const std::wstring& name, bool cut, bool drop) {
  std::wstring copy = name;
  if (cut) {
    // Comma first, then hyphen: "Times-Roman,Bold" shrinks to "Times-Roman" and then to "Times".
    if (size_t comma = copy.rfind(L','); comma != std::wstring::npos) copy.erase(comma);
    if (size_t hyphen = copy.rfind(L'-'); hyphen != std::wstring::npos) copy.erase(hyphen);
  }
  std::vector<std::wstring> tokens;
  size_t start = 0;
  // Testing i + 1 < size() avoids the wrap of size() - 1 for an empty name. "ArialMT" splits into
  // "Arial" and "MT".
  for (size_t i = 0; i + 1 < copy.size(); ++i) {
    if (IsLower(copy[i]) && IsUpper(copy[i + 1])) {
      tokens.push_back(copy.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  tokens.push_back(copy.substr(start));
  for (wchar_t separator : kSeparators) {
    if (copy.find(separator) == std::wstring::npos) continue;
    for (size_t i = 0; i < tokens.size();) {
      const size_t at = tokens[i].find(separator);
      if (at == std::wstring::npos) {
        ++i;
        continue;
      }
      std::wstring before = tokens[i].substr(0, at);
      std::wstring after = tokens[i].substr(at + 1);
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
      // The halves go to the end and are examined again, so "A_B_C" falls apart fully; i stays put
      // because the erase moved the next token into its place.
      tokens.push_back(std::move(before));
      tokens.push_back(std::move(after));
    }
  }
  FontTokenSet result;
  for (const std::wstring& token : tokens) {
    if (token.empty() || AllDigits(token)) continue;
    if (drop && IsIgnorableFontToken(token)) continue;
    result.insert(token);
  }
  // When the filters leave nothing, the unfiltered tokens stand: "Segoe Bold" with drop still
  // gives both words, and an empty name gives one empty token.
  if (result.empty()) result.insert(tokens.begin(), tokens.end());
  return result;
}

bool IsIgnorableFontToken(const std::wstring& token) {
  if (token.size() <= 2 && std::all_of(token.begin(), token.end(), IsUpper)) return true;
  const std::wstring_view word(token);
  return std::find(std::begin(kIgnorableWords), std::end(kIgnorableWords), word) != std::end(kIgnorableWords);
}

float TokenSetCoverage(const FontTokenSet& a, const FontTokenSet& b) {
  if (b.empty()) return 0.0f;
  // One ignorable token in b halves every contribution, so {Arial, Bold} against itself yields
  // 0.5, not 1.
  const bool ignorableInB = std::any_of(b.begin(), b.end(), IsIgnorableFontToken);
  float sum = 0.0f;
  for (const std::wstring& tokenA : a) {
    int hits = 0;
    float weight = 1.0f;
    for (const std::wstring& tokenB : b) {
      if (tokenB == tokenA) {
        ++hits;
      } else if (Contains(tokenB, tokenA) || Contains(tokenA, tokenB)) {
        ++hits;
        // A partial hit counts half: "Sans" against {Sansation, Mono} adds 0.5 * 1 / 2 = 0.25.
        weight *= 0.5f;
      }
    }
    if (hits == 0) continue;
    if (ignorableInB) weight *= 0.5f;
    sum += weight * static_cast<float>(hits) / static_cast<float>(b.size());
  }
  return sum;
}

float NameSetSimilarity(const std::wstring& name, const std::set<std::wstring>& candidates, bool substring,
                        bool drop) {
  if (name.empty()) return 0.0f;
  // `substring` doubles as the cut flag, so style parts are cut before tokenizing only in that
  // mode.
  const std::shared_ptr<const FontTokenSet> tokens = CachedTokens(name, substring, drop);
  float best = 0.0f;
  float bestRatio = 0.0f;
  for (const std::wstring& candidate : candidates) {
    if (candidate == name) return 1.0f;
    if (substring && candidate.size() != name.size()) {
      const std::wstring& shorter = candidate.size() < name.size() ? candidate : name;
      const std::wstring& longer = candidate.size() < name.size() ? name : candidate;
      if (Contains(longer, shorter)) {
        // The part before the first comma; without a comma, npos makes it the whole name.
        // "Arial,Bold" with candidate "Arial" thus scores 1.
        const std::wstring base = name.substr(0, name.find(L','));
        if (base == candidate) return 1.0f;
        size_t length = name.size();
        if (base.size() != candidate.size()) {
          const std::wstring& s = base.size() < candidate.size() ? base : candidate;
          const std::wstring& l = base.size() < candidate.size() ? candidate : base;
          // "ArialMT,Bold" with candidate "Arial" is measured by "ArialMT": 5 / 7 gives a score of
          // about 0.97, where the full name would have given 5 / 12.
          if (Contains(l, s)) length = base.size();
        }
        const float ratio = static_cast<float>(std::min(length, candidate.size())) /
                            static_cast<float>(std::max(length, candidate.size()));
        if (ratio > bestRatio) {
          bestRatio = ratio;
          best = 0.9f + 0.1f * ratio;
        }
      }
    }
    const std::shared_ptr<const FontTokenSet> candidateTokens = CachedTokens(candidate, substring, drop);
    // Multiplying both directions makes extra words on either side cost: {Arial} with {Arial,
    // Narrow} gives 0.5 * 1 = 0.5.
    best = std::max(best, TokenSetCoverage(*tokens, *candidateTokens) * TokenSetCoverage(*candidateTokens, *tokens));
  }
  return best;
}

float FaceRecordSimilarity(const std::shared_ptr<IFontInfo>& face, const std::shared_ptr<CFontCatalogItem>& item,
                           bool drop) {
  if (!face || !item) return 0.0f;
  return FaceRecordSimilarity(GetMatchPostScriptName(face), GetMatchFamilyName(face), item, drop);
}

float FaceRecordSimilarity(const std::wstring& postScriptName, const std::wstring& familyName,
                           const std::shared_ptr<CFontCatalogItem>& item, bool drop) {
  if (!item) return 0.0f;
  const float s1 = NameSetSimilarity(postScriptName, item->GetPostScriptNames(), true, drop);
  // A full PostScript match, within rounding, decides without the family names.
  if (s1 > 1.0f || std::fabs(s1 - 1.0f) < 0.000001f) return s1;
  std::set<std::wstring> families = item->GetFamilyNames();
  if (families.empty()) families.insert(item->GetName());
  const float s2 = NameSetSimilarity(familyName, families, false, drop);
  // The root mean square leans towards the larger score: 0 and 1 give about 0.71, not 0.5.
  return std::sqrt((s1 * s1 + s2 * s2) * 0.5f);
}
