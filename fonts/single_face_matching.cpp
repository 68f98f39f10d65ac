/*
 * Runs a matching strategy for a single description. Each entry point takes the matching lock,
 * creates its strategy and passes it to MatchWith, which searches with a one-element candidate
 * list. MatchInstalledFamily instead builds a description of the wanted family and goes through
 * MatchFontForPdfFont.
 */
#include "fonts/single_face_matching.h"

#include "fonts/font_face.h"
#include "fonts/font_face_list.h"
#include "fonts/font_name_helpers.h"
#include "fonts/match_result_caches.h"
#include "fonts/name_token_font_matcher.h"
#include "fonts/similar_font_matcher.h"

namespace {

std::shared_ptr<IFontInfo> MatchWith(CFontMatcher& strategy, const std::shared_ptr<IFontInfo>& face,
                                     bool standardFamilyOnly, uint32_t options) {
  std::shared_ptr<CFontFace> copy = CFontFace::Create();
  if (!CFontFace::CopyFrom(copy, face)) return nullptr;
  strategy.SetFontSource(CFontFaceList::Create());
  // The family name is changed on the copy, so the caller's description stays as it was.
  copy->SetFamilyName(GetSearchFamilyName(face, standardFamilyOnly));
  std::shared_ptr<CFontFaceList> candidates = CFontFaceList::Create();
  candidates->Add(copy);
  strategy.SetOptions(options);
  return strategy.Match(std::wstring(), candidates);
}

}  // namespace

std::wstring GetSearchFamilyName(const std::shared_ptr<IFontInfo>& face, bool standardFamilyOnly) {
  if (!face) return {};
  const std::wstring name = face->GetFaceName();
  // Tested before the family check, since "Helvetica-Bold" also contains "Helvetica" and would
  // otherwise be searched under its full name.
  if (IsBase14Name(name)) return Base14RegularName(name);
  if (!ContainsBase14Family(name)) return face->GetFamilyName();
  // "HelveticaNeue" is searched as itself here, but as "Helvetica" when only the standard family
  // is wanted.
  if (!standardFamilyOnly) return name;
  return Base14FamilyInName(name, true, false);
}

std::shared_ptr<IFontInfo> MatchFontForPdfFont(const std::shared_ptr<IFontInfo>& face, uint8_t styleFallback,
                                               uint32_t options) {
  if (!face) return nullptr;
  // Taken before the strategy is created, because creation already reaches the shared catalogue
  // and result cache.
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::shared_ptr<CNameTokenFontMatcher> strategy = CNameTokenFontMatcher::Create(styleFallback != 0);
  return MatchWith(*strategy, face, false, options);
}

std::shared_ptr<IFontInfo> MatchSimilarFont(const std::shared_ptr<IFontInfo>& face, uint8_t styleFallback,
                                            uint32_t options, float threshold) {
  if (!face) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::shared_ptr<CSimilarFontMatcher> strategy = CSimilarFontMatcher::Create(styleFallback != 0, threshold);
  return MatchWith(*strategy, face, true, options);
}

std::shared_ptr<IFontInfo> MatchInstalledFamily(const std::shared_ptr<IFontInfo>& face, const std::wstring& family,
                                                uint32_t charset, uint8_t styleFallback, uint32_t options,
                                                const std::wstring& postScriptName) {
  if (family.empty()) return nullptr;
  // MatchFontForPdfFont locks the same mutex again on this thread, which works only because it is
  // recursive.
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::shared_ptr<CFontFace> probe = CFontFace::Create();
  // The copy brings over the style; the setters below replace the names, type and charset that
  // came with it.
  if (face) CFontFace::CopyFrom(probe, face);
  // The face name must be replaced too, as GetSearchFamilyName reads it first: a leftover
  // "Courier-Bold" would send the search to Courier whatever the family.
  probe->SetFaceName(family);
  probe->SetFamilyName(family);
  probe->SetPostScriptName(postScriptName.empty() ? family : postScriptName);
  probe->SetFullName(family);
  probe->SetFontType(kFontTypeNone);
  probe->SetCharset(charset);
  return MatchFontForPdfFont(probe, styleFallback, options);
}
