/*
 * Derives family names from a font's face name, turning to font matching only when that name holds
 * no standard family, and strips tag and style after the branches so that each route is cleaned
 * alike.
 */
#include "fonts/family_names.h"

#include "fonts/system/wide_text.h"
#include "fonts/font_name_helpers.h"
#include "fonts/single_face_matching.h"
#include "platform/pdf/font/pdfium_font.h"

std::wstring GetNormalizedFamilyName(const std::shared_ptr<IFontInfo>& font) {
  if (!font) return {};
  const std::wstring faceName = font->GetFaceName();
  std::wstring name;
  if (IsBase14Name(faceName)) {
    name = faceName;
  } else if (ContainsBase14Family(faceName)) {
    name = font->GetFamilyName();
  } else {
    std::shared_ptr<IFontInfo> match = MatchFontForPdfFont(font, 0, 1);
    name = match ? match->GetFamilyName() : faceName;
  }
  StripSubsetTag(&name, L"+");
  StripStyleSuffix(&name);
  return name;
}

FamilyNameAndStyle GetFamilyNameAndStyle(const std::shared_ptr<IFontInfo>& font) {
  if (!font) return {};
  return {GetNormalizedFamilyName(font), font->IsBold(), font->IsItalic()};
}

// Only the tag is removed here, so a style suffix in the base name stays, unlike in
// GetNormalizedFamilyName.
std::wstring GetUntaggedBaseFontName(CPdfiumFont* font) {
  if (!font) return {};
  std::string name = font->GetBaseFontName().ToStdString();
  StripSubsetTag(&name, "+");
  return WideFromUtf8(name);
}
