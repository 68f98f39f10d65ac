#pragma once

// CGlyphCoverageFontMatcher: keeps a candidate that can already show the
// text: the last such candidate whose font source accepts it.

#include <memory>

#include "fonts/font_matcher.h"

class CGlyphCoverageFontMatcher final : public CFontMatcher {
 public:
  static std::shared_ptr<CGlyphCoverageFontMatcher> Create() { return std::make_shared<CGlyphCoverageFontMatcher>(); }

  std::shared_ptr<IFontInfo> Match(const std::wstring& text, const std::shared_ptr<IFontList>& candidates) override;
};
