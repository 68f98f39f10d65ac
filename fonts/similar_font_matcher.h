#pragma once

// CSimilarFontMatcher: accepts every installed family whose name
// similarity to the candidate (FaceRecordSimilarity, ignorable tokens
// dropped) reaches the threshold, and answers the most similar one's face.
// The candidate itself is never the answer.

#include <memory>

#include "fonts/catalog_font_matcher.h"

class CSimilarityScore final : public CMatchScore {
 public:
  explicit CSimilarityScore(float value) : similarity(value) {}
  bool IsWorseThan(const CMatchScore& other) const override;

  float similarity;
};

class CSimilarFontMatcher final : public CCatalogFontMatcher {
 public:
  // A strategy over the installed-font catalogue (built first), sharing
  // the class's cache of its variant, capacity 20.
  static std::shared_ptr<CSimilarFontMatcher> Create(bool styleFallback, float threshold);

  // The base key, "|" and the threshold in six significant digits.
  std::wstring GetKeyText(const std::shared_ptr<IFontInfo>& candidate) override;
  bool CanUseDirectly(const std::shared_ptr<IFontInfo>&) override { return false; }
  bool AcceptItem(const std::shared_ptr<IFontInfo>& candidate, const std::shared_ptr<CFontCatalogItem>& item,
                  const std::shared_ptr<CMatchCacheEntry>& entry) override;
  bool StopAtFirstFace() override { return false; }

  CSimilarFontMatcher(CInstalledFontCatalog* catalog, bool styleFallback, float threshold);

 private:
  float threshold_;
};

// The vertical and outline-kind rules the catalogue strategies share: with
// option 4 the item must be vertical, else as vertical as the candidate;
// and its kind mask must share a bit with the candidate's FormatMask.
bool ItemSuitsCandidate(const std::shared_ptr<IFontInfo>& candidate, CFontCatalogItem& item, uint32_t options);
