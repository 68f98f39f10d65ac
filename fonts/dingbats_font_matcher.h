#pragma once

// CDingbatsFontMatcher: answers a text made only of Dingbats (U+2700 to
// U+27BF) with the standard font "ZapfDingbats": one the font source holds,
// or, for a document collection, the standard font added to the document.
// The font found is kept for the strategy's life.

#include <memory>

#include "fonts/font_matcher.h"

class CDingbatsFontMatcher final : public CFontMatcher {
 public:
  static std::shared_ptr<CDingbatsFontMatcher> Create() { return std::make_shared<CDingbatsFontMatcher>(); }

  std::shared_ptr<IFontInfo> Match(const std::wstring& text, const std::shared_ptr<IFontList>& candidates) override;
  // The ZapfDingbats font, found or made once; empty when there is none.
  std::shared_ptr<IFontInfo> GetDingbatsFont();

 private:
  std::shared_ptr<IFontInfo> dingbats_;
};
