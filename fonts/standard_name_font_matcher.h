#pragma once

// CStandardNameFontMatcher: answers a candidate named like one of the
// standard 14 fonts (subset tag aside) with a plain Type 1 description of
// that name, which a document collection turns into the standard font.
// TrueType candidates are skipped. Every strategy chain holds one.

#include <memory>

#include "fonts/font_matcher.h"

class CStandardNameFontMatcher final : public CFontMatcher {
 public:
  static std::shared_ptr<CStandardNameFontMatcher> Create() { return std::make_shared<CStandardNameFontMatcher>(); }

  std::shared_ptr<IFontInfo> Match(const std::wstring& text, const std::shared_ptr<IFontList>& candidates) override;
  std::shared_ptr<IFontInfo> MatchCandidate(const std::wstring& text, const std::shared_ptr<IFontInfo>& candidate);
};
