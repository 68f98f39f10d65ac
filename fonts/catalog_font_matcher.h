#pragma once

// CCatalogFontMatcher: the base of the strategies that replace a candidate
// by a face of an installed family. Candidates are taken from the last to
// the first; a candidate the strategy may use directly and that shows the
// text is the answer; else the catalogue's families that the strategy
// accepts are asked for a face of the candidate's style (and, with style
// fallback, the other styles), and either the first that resolves is the
// answer or the best-scored one. Scored families are remembered per
// candidate key in a result cache that all strategies of a class and
// variant share, so a later request with the same key chooses among them
// without a search.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "fonts/font_catalog_item.h"
#include "fonts/font_matcher.h"

class CInstalledFontCatalog;

// The score of one accepted family, and the face found in it (empty until
// found, or when it did not resolve).
class CMatchScore {
 public:
  virtual ~CMatchScore() = default;
  // True exactly when `other` ranks above this score.
  virtual bool IsWorseThan(const CMatchScore& other) const = 0;

  std::shared_ptr<IFontInfo> face;
};

// The families scored for one key.
struct CMatchCacheEntry {
  std::list<std::shared_ptr<CMatchScore>> scores;
  std::wstring keyText;
  uint32_t hitCount = 0;
};

using CMatchCache = std::list<std::shared_ptr<CMatchCacheEntry>>;

class CCatalogFontMatcher : public CFontMatcher {
 public:
  std::shared_ptr<IFontInfo> Match(const std::wstring& text, const std::shared_ptr<IFontList>& candidates) override;

  // The key results are cached under: BuildFontKeyText of the candidate.
  virtual std::wstring GetKeyText(const std::shared_ptr<IFontInfo>& candidate);
  // Whether the candidate itself may be the answer.
  virtual bool CanUseDirectly(const std::shared_ptr<IFontInfo>& candidate) = 0;
  // Whether the item may replace the candidate; when it answers true with
  // an entry, it has appended exactly one score (face empty) to the entry.
  virtual bool AcceptItem(const std::shared_ptr<IFontInfo>& candidate, const std::shared_ptr<CFontCatalogItem>& item,
                          const std::shared_ptr<CMatchCacheEntry>& entry) = 0;
  // True: the first face that resolves is the answer; false: the best
  // score's face.
  virtual bool StopAtFirstFace() = 0;

  bool HasStyleFallback() const { return styleFallback_; }
  const std::shared_ptr<CMatchCache>& GetResultCache() const { return cache_; }
  int32_t GetCacheCapacity() const { return capacity_; }

 protected:
  CCatalogFontMatcher(CInstalledFontCatalog* catalog, bool styleFallback, bool useCache)
      : catalog_(catalog), styleFallback_(styleFallback), useCache_(useCache) {}

  std::shared_ptr<IFontInfo> MatchCandidate(const std::wstring& text, const std::shared_ptr<IFontInfo>& candidate);
  std::shared_ptr<IFontInfo> SearchCatalog(const std::shared_ptr<IFontInfo>& candidate, const std::wstring& key,
                                           const std::wstring& text, std::shared_ptr<CMatchCacheEntry>* entry);
  // Removes one entry with the fewest hits when the cache is full.
  void PruneCache();
  // Sorts the entry's scores (ties by the closeness of the faces'
  // PostScript names to the candidate's) and answers the best; empty
  // when it has none.
  std::shared_ptr<CMatchScore> PickBestScore(const std::shared_ptr<CMatchCacheEntry>& entry,
                                             const std::shared_ptr<IFontInfo>& candidate);

  std::shared_ptr<CMatchCache> cache_;
  CInstalledFontCatalog* catalog_;
  bool styleFallback_;
  bool useCache_;
  int32_t capacity_ = 0;
};

// How close the face's PostScript name is to the candidate's
// (NameSetSimilarity, whole names, ignorable tokens kept).
float FaceNameSimilarity(const std::shared_ptr<IFontInfo>& candidate, const std::shared_ptr<IFontInfo>& face);
