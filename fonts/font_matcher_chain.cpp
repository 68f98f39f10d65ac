/*
 * Builds a chain of strategies from a set of flags and runs it. The registry supplies the
 * factories, CreateFontMatcherChain calls the selected ones in registry order, and Match hands its
 * own source and options to a strategy just before asking it. Because the first answer ends the
 * search, that order is also the order of preference.
 */
#include "fonts/font_matcher_chain.h"

#include "fonts/charset_default_font_matcher.h"
#include "fonts/dingbats_font_matcher.h"
#include "fonts/fallback_font_matcher.h"
#include "fonts/glyph_coverage_font_matcher.h"
#include "fonts/name_token_font_matcher.h"
#include "fonts/similar_font_matcher.h"
#include "fonts/standard_name_font_matcher.h"

namespace {

constexpr float kSimilarThreshold = 0.25f;

}  // namespace

std::shared_ptr<IFontInfo> CFontMatcherChain::Match(const std::wstring& text,
                                                    const std::shared_ptr<IFontList>& candidates) {
  for (const std::shared_ptr<CFontMatcher>& strategy : strategies_) {
    if (!strategy) continue;
    // Set on every pass, since the chain's source and options can change between calls; what the
    // strategy held before is overwritten.
    strategy->SetFontSource(fontSource_);
    strategy->SetOptions(options_);
    if (std::shared_ptr<IFontInfo> found = strategy->Match(text, candidates)) return found;
  }
  return nullptr;
}

const std::map<uint32_t, FontMatcherFactory>& FontMatchRegistry() {
  // Built once, on first use. Iterating a std::map goes by key, which gives the chain its
  // ascending flag order.
  static const std::map<uint32_t, FontMatcherFactory> registry = {
      {kMatchNameTokens, [] { return CNameTokenFontMatcher::Create(false); }},
      {kMatchNameTokensStyled, [] { return CNameTokenFontMatcher::Create(true); }},
      {kMatchGlyphCoverage, [] { return CGlyphCoverageFontMatcher::Create(); }},
      {kMatchDingbats, [] { return CDingbatsFontMatcher::Create(); }},
      {kMatchSimilarName, [] { return CSimilarFontMatcher::Create(false, kSimilarThreshold); }},
      {kMatchSimilarNameStyled, [] { return CSimilarFontMatcher::Create(true, kSimilarThreshold); }},
      {kMatchCharsetDefault, [] { return CCharsetDefaultFontMatcher::Create(false); }},
      {kMatchCharsetDefaultStyled, [] { return CCharsetDefaultFontMatcher::Create(true); }},
      {kMatchFallback, [] { return CFallbackFontMatcher::Create(false); }},
      {kMatchFallbackStyled, [] { return CFallbackFontMatcher::Create(true); }},
  };
  return registry;
}

std::shared_ptr<CFontMatcherChain> CreateFontMatcherChain(uint32_t flags) {
  std::vector<std::shared_ptr<CFontMatcher>> strategies;
  for (const auto& [flag, factory] : FontMatchRegistry()) {
    // For example, 1338 = 1024 + 256 + 32 + 16 + 8 + 2 selects six strategies, name tokens (2)
    // first; bits without a registry entry are ignored.
    if (flags & flag) strategies.push_back(factory());
  }
  std::shared_ptr<CFontMatcher> standard = CStandardNameFontMatcher::Create();
  // begin() + 1 is valid only when some flag chose a strategy, hence the empty case. With 1338 the
  // standard names come between name tokens and glyph coverage.
  strategies.insert(strategies.empty() ? strategies.end() : strategies.begin() + 1, standard);
  return std::make_shared<CFontMatcherChain>(std::move(strategies));
}
