#pragma once

// The strategy chain of font substitution: CFontMatcherChain tries its
// strategies in order and the first answer wins; the match registry maps
// each match flag to the factory of one strategy; CreateFontMatcherChain
// turns a set of flags into a chain, with the standard-name strategy
// second (or alone).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "fonts/font_matcher.h"

// Match flags; the second of each pair adds style fallback.
enum : uint32_t {
  kMatchNameTokens = 2,
  kMatchNameTokensStyled = 4,
  kMatchGlyphCoverage = 8,
  kMatchDingbats = 16,
  kMatchSimilarName = 32,
  kMatchSimilarNameStyled = 64,
  kMatchCharsetDefault = 128,
  kMatchCharsetDefaultStyled = 256,
  kMatchFallback = 512,
  kMatchFallbackStyled = 1024,
};

// The flags documents use: name tokens, glyph coverage, Dingbats, similar
// names, and charset default and fallback with style fallback.
inline constexpr uint32_t kDocumentMatchFlags = 1338;

class CFontMatcherChain final : public CFontMatcher {
 public:
  explicit CFontMatcherChain(std::vector<std::shared_ptr<CFontMatcher>> strategies)
      : strategies_(std::move(strategies)) {}

  // Each strategy in turn, given the chain's font source and options; the
  // first non-empty answer.
  std::shared_ptr<IFontInfo> Match(const std::wstring& text, const std::shared_ptr<IFontList>& candidates) override;

  const std::vector<std::shared_ptr<CFontMatcher>>& GetStrategies() const { return strategies_; }

 private:
  std::vector<std::shared_ptr<CFontMatcher>> strategies_;
};

using FontMatcherFactory = std::function<std::shared_ptr<CFontMatcher>()>;

// The registry: flag -> factory, in ascending flag order.
const std::map<uint32_t, FontMatcherFactory>& FontMatchRegistry();

// A chain of the strategies of the flags set, in ascending flag order, with
// the standard-name strategy inserted second (or alone); font source empty
// and options 1.
std::shared_ptr<CFontMatcherChain> CreateFontMatcherChain(uint32_t flags);
