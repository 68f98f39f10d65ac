/*
 * Keeps a family's faces distinct and sorted, orders items inside a catalogue set, and derives
 * from a font the kind mask and names that matching compares with an item.
 */
#include "fonts/font_catalog_item.h"

#include <algorithm>

#include "fonts/font_name_helpers.h"

void CFontCatalogItem::SetFaces(const std::vector<std::shared_ptr<CFontFace>>& faces) {
  std::vector<std::shared_ptr<CFontFace>> unique;
  for (const auto& face : faces) {
    // Duplicates are found by pointer, so two separate objects with equal descriptions both stay.
    if (face && std::find(unique.begin(), unique.end(), face) == unique.end()) unique.push_back(face);
  }
  // A stable sort leaves faces that share a PostScript name in the order they were given.
  std::stable_sort(unique.begin(), unique.end(), [](const auto& a, const auto& b) {
    return a->GetPostScriptName() < b->GetPostScriptName();
  });
  // The list is built aside and moved in last, so the argument may be the item's own GetFaces().
  faces_ = std::move(unique);
}

bool CatalogItemOrder::operator()(const std::shared_ptr<CFontCatalogItem>& a,
                                  const std::shared_ptr<CFontCatalogItem>& b) const {
  // The creation kind is const, so a changed kind mask can't disturb a set's order. Kind 2 "Zeta"
  // precedes kind 4 "Alpha"; names decide only within one kind.
  const int32_t ka = static_cast<int32_t>(a->GetCreationKind());
  const int32_t kb = static_cast<int32_t>(b->GetCreationKind());
  if (ka != kb) return ka < kb;
  return a->GetName() < b->GetName();
}

uint32_t FormatMask(const std::shared_ptr<IFontInfo>& font, bool allowCff) {
  if (!font) return 0;
  switch (font->GetFontType()) {
    case kFontTypeTrueType:
    case kFontTypeCidOther:
      return kOutlineTrueType;
    case kFontTypeCidCff:
      return allowCff ? kOutlinePostScript : kOutlineTrueType;
    default:
      return allowCff ? kOutlineEither : kOutlineTrueType;
  }
}

std::wstring GetMatchFamilyName(const std::shared_ptr<IFontInfo>& font) {
  if (!font) return {};
  const std::wstring face = font->GetFaceName();
  std::wstring name;
  if (IsBase14Name(face)) {
    name = Base14FamilyOf(Base14RegularName(face));
  } else if (ContainsBase14Family(face)) {
    name = Base14FamilyInName(face, false, true);
  } else {
    name = font->GetFamilyName();
    if (name.empty()) name = face;
  }
  StripSubsetTag(&name, L"+");
  return name;
}

std::wstring GetMatchPostScriptName(const std::shared_ptr<IFontInfo>& font) {
  if (!font || font->GetFontType() == kFontTypeType3) return {};
  std::wstring name = font->GetPostScriptName();
  // A program without a name table has the placeholder "Untitled": the
  // font's name in the file is the one to match.
  if (name.empty() || name == L"Untitled") name = font->GetFaceName();
  StripSubsetTag(&name, L"+");
  return name;
}
