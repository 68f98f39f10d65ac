/*
 * Decides by kind whether a target can become a link and builds its href. Schemes are compared
 * without regard to case, and the text keeps the case it was given.
 */
#include "writers/pages/pages_link_target.h"

#include <cwctype>

#include "fonts/font_name_helpers.h"

namespace pages {

namespace {

// Only the text is lowered, so the prefix must be passed in lower case.
bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i])) return false;
  return true;
}

// Empty text counts as no number, so a page link without an index is refused, as are signs and
// spaces.
bool AllDigits(const std::wstring& text) {
  if (text.empty()) return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

}  // namespace

bool MakeLinkTarget(const std::wstring& target, int32_t kind, std::wstring* href) {
  if (!href) return false;
  href->clear();
  std::wstring text = target;
  switch (kind) {
    case kPagesLinkWeb:
      if (StartsWithNoCase(text, L"mailto:")) {
        *href = text;
        // "mailto:" has seven characters, so at least one more has to follow.
        return text.size() > 7;
      }
      if (!StartsWithNoCase(text, L"http://") && !StartsWithNoCase(text, L"https://")) return false;
      // These replacements are made for web addresses only: "page[1]" becomes "page%5b1%5d".
      ReplaceAllWide(&text, L"&#", L"& #");
      ReplaceAllWide(&text, L"\"", L"%22");
      ReplaceAllWide(&text, L"[", L"%5b");
      ReplaceAllWide(&text, L"]", L"%5d");
      *href = text;
      return true;
    case kPagesLinkMail:
      if (text.empty()) return false;
      *href = StartsWithNoCase(text, L"mailto:") ? text : L"mailto:" + text;
      return true;
    case kPagesLinkPage:
      // A page of this document, by its zero-based index.
      if (!AllDigits(text)) return false;
      *href = L"#" + text;
      return true;
    default:
      return false;
  }
}

}  // namespace pages
