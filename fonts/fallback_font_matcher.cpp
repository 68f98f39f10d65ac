/*
 * Supplies a matcher over the installed-font catalogue whose filter judges an item by the
 * candidate and the matcher's options, without looking at the cache entry.
 */
#include "fonts/fallback_font_matcher.h"

#include "fonts/installed_font_catalog.h"
#include "fonts/similar_font_matcher.h"

std::shared_ptr<CFallbackFontMatcher> CFallbackFontMatcher::Create(bool styleFallback) {
  return std::make_shared<CFallbackFontMatcher>(CInstalledFontCatalog::Get(false), styleFallback);
}

bool CFallbackFontMatcher::AcceptItem(const std::shared_ptr<IFontInfo>& candidate,
                                      const std::shared_ptr<CFontCatalogItem>& item,
                                      const std::shared_ptr<CMatchCacheEntry>&) {
  // The null tests come first because the item is dereferenced for the call.
  return candidate && item && ItemSuitsCandidate(candidate, *item, options_);
}
