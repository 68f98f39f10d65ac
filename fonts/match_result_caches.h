#pragma once

// The process-wide result caches of the similar-name and name-token
// strategies, one per strategy class and style-fallback variant, shared by
// every strategy of that class and variant. Library stop drops them; the
// next strategy made finds new, empty ones.

#include <memory>
#include <mutex>

#include "fonts/catalog_font_matcher.h"

enum class MatchCacheKind {
  kSimilarName,
  kNameToken,
};

// The cache of a class and variant, made when there is none.
// Held by every matching entry point: the catalogue's faces, the shared
// match caches and the faces they hand out are used by one thread at a
// time. Recursive, as matching functions call one another.
std::recursive_mutex& FontMatchingMutex();

std::shared_ptr<CMatchCache> GetMatchResultCache(MatchCacheKind kind, bool styleFallback);

// Drops the process's references to the four caches.
void ReleaseMatchResultCaches();
