#pragma once

// CCharsetDefaultFontMatcher: gives up on the wanted family and asks,
// charset by charset (the text's charsets, the system's, then the
// default), for the charset's default family: "Helvetica" for ANSI,
// "Arial Unicode MS" for the default charset, "MS Gothic", "Batang",
// "SimSun", "MingLiU" for the CJK charsets and "Arial" for Arabic,
// Russian and East European. A standard family becomes a standard font of
// a document collection; any other is searched among the installed fonts.
// Characters of the general punctuation block give no charset of their
// own; a text of them alone asks for the default charset's family.

#include <map>
#include <memory>
#include <string>

#include "fonts/font_matcher.h"

class CCharsetDefaultFontMatcher final : public CFontMatcher {
 public:
  static std::shared_ptr<CCharsetDefaultFontMatcher> Create(bool styleFallback) {
    return std::make_shared<CCharsetDefaultFontMatcher>(styleFallback);
  }
  explicit CCharsetDefaultFontMatcher(bool styleFallback) : styleFallback_(styleFallback) {}

  std::shared_ptr<IFontInfo> Match(const std::wstring& text, const std::shared_ptr<IFontList>& candidates) override;
  bool HasStyleFallback() const { return styleFallback_; }

 private:
  bool styleFallback_;
};

// The default family of a charset; empty for charsets without one.
std::wstring DefaultFamilyOfCharset(uint32_t charset);
