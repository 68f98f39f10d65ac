/*
 * Passes a strategy's found face to GetFontForText, unpacking the allow-new and force bits; the
 * other option bits play no part here.
 */
#include "fonts/font_matcher.h"

#include "fonts/font_for_text.h"

std::shared_ptr<IFontInfo> ResolveMatch(const CFontMatcher& strategy, const std::shared_ptr<IFontInfo>& face,
                                        const std::wstring& text) {
  const uint32_t options = strategy.GetOptions();
  return GetFontForText(strategy.GetFontSource(), face, text, (options & kMatchOptionAllowNew) != 0,
                        (options & kMatchOptionForce) != 0);
}
