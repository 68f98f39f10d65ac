/*
 * Decides whether an installed family answers to a candidate's names. AcceptItem takes a family
 * through the suitability check, the similarity threshold and the overlap tests, and records one
 * CNameTokenScore in the entry when it passes; IsWorseThan ranks such scores. The constructor
 * takes the process-wide cache of its style variant, so matchers of one variant share their
 * results.
 */
#include "fonts/name_token_font_matcher.h"

#include <algorithm>

#include "fonts/font_name_tokens.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/match_result_caches.h"
#include "fonts/similar_font_matcher.h"

namespace {

constexpr int32_t kNameTokenCacheCapacity = 100;
constexpr double kMinimumSimilarity = 0.7;

}  // namespace

bool NamesOverlap(const std::wstring& a, const std::wstring& b) {
  return a == b || a.find(b) != std::wstring::npos || b.find(a) != std::wstring::npos;
}

std::wstring RemoveNameSeparators(const std::wstring& name) {
  std::wstring out;
  for (wchar_t c : name) {
    if (c != L' ' && c != L'+' && c != L'-' && c != L',' && c != L'_') out.push_back(c);
  }
  return out;
}

// The flags outrank the number: a PostScript overlap with similarity 0.75 beats a family overlap
// with 0.95. Equal scores are not worse in either direction. The cast requires that `other` is a
// CNameTokenScore as well.
bool CNameTokenScore::IsWorseThan(const CMatchScore& other) const {
  const auto& o = static_cast<const CNameTokenScore&>(other);
  if (o.postScriptOverlap != postScriptOverlap) return o.postScriptOverlap;
  if (o.familyOverlap != familyOverlap) return o.familyOverlap;
  return o.similarity > similarity;
}

CNameTokenFontMatcher::CNameTokenFontMatcher(CInstalledFontCatalog* catalog, bool styleFallback)
    : CCatalogFontMatcher(catalog, styleFallback, true) {
  cache_ = GetMatchResultCache(MatchCacheKind::kNameToken, styleFallback);
  capacity_ = kNameTokenCacheCapacity;
}

std::shared_ptr<CNameTokenFontMatcher> CNameTokenFontMatcher::Create(bool styleFallback) {
  return std::make_shared<CNameTokenFontMatcher>(CInstalledFontCatalog::Get(false), styleFallback);
}

bool CNameTokenFontMatcher::CanUseDirectly(const std::shared_ptr<IFontInfo>& candidate) {
  if (!candidate) return false;
  if (candidate->IsFace()) return candidate->GetKind() != kFontKindPlainFace;
  if (candidate->IsEmbedded()) return false;
  const uint32_t type = candidate->GetFontType();
  return type != kFontTypeCidCff && type != kFontTypeCidOther;
}

bool CNameTokenFontMatcher::AcceptItem(const std::shared_ptr<IFontInfo>& candidate,
                                       const std::shared_ptr<CFontCatalogItem>& item,
                                       const std::shared_ptr<CMatchCacheEntry>& entry) {
  if (!candidate || !item || !entry) return false;
  if (!ItemSuitsCandidate(candidate, *item, options_)) return false;
  std::wstring postScript = GetMatchPostScriptName(candidate);
  const std::wstring family = GetMatchFamilyName(candidate);
  const float similarity = FaceRecordSimilarity(postScript, family, item, false);
  // Replaced only after the similarity was taken from the original name; from here the family name
  // stands in for "Untitled" in the overlap test.
  if (postScript == L"Untitled") postScript = family;
  // The limit itself fails: 0.7f widened to double is slightly below 0.7. Written as a negation,
  // the test also turns away a NaN.
  if (!(static_cast<double>(similarity) > kMinimumSimilarity)) return false;
  // An empty name overlaps with every name, so without this check, and the same one for the
  // family, a candidate without names could accept on that alone.
  if (!postScript.empty()) {
    for (const std::wstring& name : item->GetPostScriptNames()) {
      if (NamesOverlap(postScript, name)) {
        entry->scores.push_back(std::make_shared<CNameTokenScore>(true, false, similarity));
        return true;
      }
    }
  }
  if (!family.empty()) {
    const std::wstring joined = RemoveNameSeparators(family);
    // A copy, so that the item's own name, put in when it lists no family names, does not change
    // the item.
    std::set<std::wstring> families = item->GetFamilyNames();
    if (families.empty()) families.insert(item->GetName());
    for (const std::wstring& name : families) {
      // Both sides lose their separators, so "Times New Roman" meets "Times-New-Roman" as
      // "TimesNewRoman".
      if (NamesOverlap(joined, RemoveNameSeparators(name))) {
        entry->scores.push_back(std::make_shared<CNameTokenScore>(false, true, similarity));
        return true;
      }
    }
  }
  return false;
}
