/*
 * Tries the candidates from last to first and returns the first font that GetFontForText finds for
 * a fresh face description, into which only the candidate's PostScript name is carried.
 */
#include "fonts/standard_name_font_matcher.h"

#include "fonts/font_face.h"
#include "fonts/font_for_text.h"
#include "fonts/font_name_helpers.h"

std::shared_ptr<IFontInfo> CStandardNameFontMatcher::Match(const std::wstring& text,
                                                           const std::shared_ptr<IFontList>& candidates) {
  if (!candidates) return nullptr;
  // The test runs before the decrement, so the unsigned index ends at 0 without wrapping; three
  // candidates are visited as 2, 1, 0.
  for (uint64_t i = candidates->GetCount(); i-- > 0;) {
    std::shared_ptr<IFontInfo> candidate = candidates->GetAt(i);
    if (!candidate) continue;
    const uint32_t type = candidate->GetFontType();
    if (type == kFontTypeTrueType || type == kFontTypeCidOther) continue;
    if (std::shared_ptr<IFontInfo> found = MatchCandidate(text, candidate)) return found;
  }
  return nullptr;
}

std::shared_ptr<IFontInfo> CStandardNameFontMatcher::MatchCandidate(const std::wstring& text,
                                                                    const std::shared_ptr<IFontInfo>& candidate) {
  std::wstring name = candidate->GetPostScriptName();
  if (!IsBase14Name(name)) return nullptr;
  StripSubsetTag(&name, L"+");
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFontType(kFontTypeType1);
  // The same tag-free text fills all four name fields, so they cannot disagree.
  face->SetFaceName(name);
  face->SetPostScriptName(name);
  face->SetFamilyName(name);
  face->SetFullName(name);
  return GetFontForText(fontSource_, face, text, false, (options_ & kMatchOptionForce) != 0);
}
