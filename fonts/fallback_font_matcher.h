#pragma once

// CFallbackFontMatcher: the last resort: the first installed family, in
// catalogue order, of the candidate's writing direction and outline kind
// with a face that can show the text. The candidate itself is never the
// answer, and nothing is cached.

#include <memory>

#include "fonts/catalog_font_matcher.h"

class CFallbackFontMatcher final : public CCatalogFontMatcher {
 public:
  // A strategy over the installed-font catalogue (built first).
  static std::shared_ptr<CFallbackFontMatcher> Create(bool styleFallback);

  bool CanUseDirectly(const std::shared_ptr<IFontInfo>&) override { return false; }
  bool AcceptItem(const std::shared_ptr<IFontInfo>& candidate, const std::shared_ptr<CFontCatalogItem>& item,
                  const std::shared_ptr<CMatchCacheEntry>& entry) override;
  bool StopAtFirstFace() override { return true; }

  CFallbackFontMatcher(CInstalledFontCatalog* catalog, bool styleFallback)
      : CCatalogFontMatcher(catalog, styleFallback, false) {}
};
