/*
 * Turns a link's target and kind into the Command text of a field and decides which links get a
 * field. CHwpxParagraph::AddStyledText asks IsActiveHyperlink first, then has the command built
 * while the field begin is written.
 */
#include "writers/hwpx_iterator/section/hyperlink_field.h"

#include <cwctype>

namespace hwpx_iterator {
namespace {

std::wstring EscapeTarget(const std::wstring& target) {
  std::wstring out;
  out.reserve(target.size());
  for (wchar_t c : target) {
    // Escaping runs before the prefix and suffix are joined on, so their separators stay bare:
    // target a:b;c of kind 1 gives a\:b\;c;1;0;0;
    if (c == L':' || c == L';' || c == L'\\') out.push_back(L'\\');
    out.push_back(c);
  }
  return out;
}

// Folds the case of `text` alone, so `prefix` must be lower case.
bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size() || std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i])) return false;
  }
  return true;
}

}  // namespace

std::wstring BuildHyperlinkCommand(const HwpxLinkInfo& link) {
  std::wstring escaped = EscapeTarget(link.target);
  switch (link.kind) {
    case 1:
      return escaped + L";1;0;0;";
    case 2:
      return escaped + L";3;0;0;";
    case 3:
      return L"mailto:" + escaped + L";2;0;0;";
    case 4:
      return L"?" + escaped + L";0;0;0;";
    default:
      return escaped;
  }
}

bool IsActiveHyperlink(const HwpxLinkInfo& link) {
  if (link.target.empty()) return false;
  switch (link.kind) {
    case 1:
      return StartsWithNoCase(link.target, L"http:") || StartsWithNoCase(link.target, L"https:");
    case 3:
    case 4:
      return true;
    default:
      return false;
  }
}

}  // namespace hwpx_iterator
