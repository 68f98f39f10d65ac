/*
 * Walks the candidates from last to first and returns the first match resolved for one that can
 * encode every character; an empty text counts as covered.
 */
#include "fonts/glyph_coverage_font_matcher.h"

std::shared_ptr<IFontInfo> CGlyphCoverageFontMatcher::Match(const std::wstring& text,
                                                            const std::shared_ptr<IFontList>& candidates) {
  if (!candidates) return nullptr;
  // The test comes before the decrement, so the unsigned index visits 0 and a count of 0 ends at
  // once.
  for (uint64_t i = candidates->GetCount(); i-- > 0;) {
    std::shared_ptr<IFontInfo> candidate = candidates->GetAt(i);
    if (!candidate) continue;
    bool covers = true;
    for (wchar_t c : text) covers = covers && candidate->CanEncode(static_cast<uint32_t>(c));
    if (!covers) continue;
    if (std::shared_ptr<IFontInfo> found = ResolveMatch(*this, candidate, text)) return found;
  }
  return nullptr;
}
