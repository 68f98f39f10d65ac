/*
 * Scores installed families by name likeness. The base matcher offers catalogue items to
 * AcceptItem, which drops unsuitable ones and leaves a score in the cache entry for the rest;
 * IsWorseThan then ranks those scores.
 */
#include "fonts/similar_font_matcher.h"

#include <sstream>

#include "fonts/font_name_tokens.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/match_result_caches.h"

namespace {

constexpr int32_t kSimilarCacheCapacity = 20;

}  // namespace

bool CSimilarityScore::IsWorseThan(const CMatchScore& other) const {
  // The cast is unchecked, so scores of another strategy must not be mixed in; equal scores are
  // not worse than each other.
  return static_cast<const CSimilarityScore&>(other).similarity > similarity;
}

bool ItemSuitsCandidate(const std::shared_ptr<IFontInfo>& candidate, CFontCatalogItem& item, uint32_t options) {
  const bool vertical = item.IsVertical();
  // With the option set the candidate's own direction is ignored.
  if ((options & kMatchOptionVertical) ? !vertical : vertical != candidate->IsVertical()) return false;
  return (item.GetKindMask() & FormatMask(candidate, (options & kMatchOptionCffAllowed) != 0)) != 0;
}

CSimilarFontMatcher::CSimilarFontMatcher(CInstalledFontCatalog* catalog, bool styleFallback, float threshold)
    : CCatalogFontMatcher(catalog, styleFallback, true), threshold_(threshold) {
  cache_ = GetMatchResultCache(MatchCacheKind::kSimilarName, styleFallback);
  capacity_ = kSimilarCacheCapacity;
}

std::shared_ptr<CSimilarFontMatcher> CSimilarFontMatcher::Create(bool styleFallback, float threshold) {
  return std::make_shared<CSimilarFontMatcher>(CInstalledFontCatalog::Get(false), styleFallback, threshold);
}

std::wstring CSimilarFontMatcher::GetKeyText(const std::shared_ptr<IFontInfo>& candidate) {
  std::wostringstream key;
  // Matchers with different thresholds share one cache, so without this part a result found at 0.5
  // could answer a search at 0.9.
  key << CCatalogFontMatcher::GetKeyText(candidate) << L"|" << threshold_;
  return key.str();
}

bool CSimilarFontMatcher::AcceptItem(const std::shared_ptr<IFontInfo>& candidate,
                                     const std::shared_ptr<CFontCatalogItem>& item,
                                     const std::shared_ptr<CMatchCacheEntry>& entry) {
  if (!candidate || !item || !entry) return false;
  if (!ItemSuitsCandidate(candidate, *item, options_)) return false;
  const float similarity = FaceRecordSimilarity(candidate, item, true);
  // A similarity equal to the threshold is accepted.
  if (similarity < threshold_) return false;
  entry->scores.push_back(std::make_shared<CSimilarityScore>(similarity));
  return true;
}
