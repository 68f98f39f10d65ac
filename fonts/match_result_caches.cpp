/*
 * Keeps the shared caches in a two-by-two table of static pointers, filled on request under the
 * matching mutex. A release only resets these pointers: a matcher that still holds a cache keeps
 * it alive, while the next request makes a new one.
 */
#include "fonts/match_result_caches.h"

namespace {

// Returns the pointer itself by reference, so that callers can fill or reset it; they must hold
// FontMatchingMutex.
std::shared_ptr<CMatchCache>& Slot(MatchCacheKind kind, bool styleFallback) {
  static std::shared_ptr<CMatchCache> caches[2][2];
  return caches[kind == MatchCacheKind::kNameToken ? 1 : 0][styleFallback ? 1 : 0];
}

}  // namespace

std::recursive_mutex& FontMatchingMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

std::shared_ptr<CMatchCache> GetMatchResultCache(MatchCacheKind kind, bool styleFallback) {
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::shared_ptr<CMatchCache>& slot = Slot(kind, styleFallback);
  if (!slot) slot = std::make_shared<CMatchCache>();
  return slot;
}

void ReleaseMatchResultCaches() {
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  for (MatchCacheKind kind : {MatchCacheKind::kSimilarName, MatchCacheKind::kNameToken}) {
    Slot(kind, false).reset();
    Slot(kind, true).reset();
  }
}
