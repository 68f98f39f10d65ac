#pragma once

// CNameTokenFontMatcher: finds the installed family a font names. A family
// is accepted when its name similarity to the candidate is above 0.7 and
// the candidate's PostScript name, else its family name (separators
// removed), overlaps one of the family's names; PostScript overlaps rank
// above family overlaps, then by similarity. An installed face, or a PDF
// font that is neither embedded nor CID-keyed, may be its own answer.

#include <memory>

#include "fonts/catalog_font_matcher.h"

class CNameTokenScore final : public CMatchScore {
 public:
  CNameTokenScore(bool postScript, bool family, float value)
      : postScriptOverlap(postScript), familyOverlap(family), similarity(value) {}
  bool IsWorseThan(const CMatchScore& other) const override;

  bool postScriptOverlap;
  bool familyOverlap;
  float similarity;
};

class CNameTokenFontMatcher final : public CCatalogFontMatcher {
 public:
  // A strategy over the installed-font catalogue (built first), sharing
  // the class's cache of its variant, capacity 100.
  static std::shared_ptr<CNameTokenFontMatcher> Create(bool styleFallback);

  bool CanUseDirectly(const std::shared_ptr<IFontInfo>& candidate) override;
  bool AcceptItem(const std::shared_ptr<IFontInfo>& candidate, const std::shared_ptr<CFontCatalogItem>& item,
                  const std::shared_ptr<CMatchCacheEntry>& entry) override;
  bool StopAtFirstFace() override { return false; }

  CNameTokenFontMatcher(CInstalledFontCatalog* catalog, bool styleFallback);
};

// True when the names are equal or one contains the other (an empty name
// is in every name).
bool NamesOverlap(const std::wstring& a, const std::wstring& b);

// The name without spaces, "+", "-", "," and "_".
std::wstring RemoveNameSeparators(const std::wstring& name);
