#include "layout/extract/font_match_cache.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>

#include "fonts/charset_tables.h"
#include "fonts/font_info.h"
#include "fonts/font_name_helpers.h"
#include "fonts/match_result_caches.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "fonts/single_face_matching.h"
#include "fonts/stand_in_font_matching.h"
#include "pdf/model/engine_document.h"

const CFontMatchCache::Entry* CFontMatchCache::Find(const std::wstring& key) const {
  auto found = matches_.find(key);
  return found == matches_.end() ? nullptr : &found->second;
}

void CFontMatchCache::Store(const std::wstring& key, std::shared_ptr<IFontInfo> match) {
  Entry& entry = matches_[key];
  entry.outputName = match ? OutputFontName(match.get()) : std::wstring();
  entry.match = std::move(match);
}

std::wstring FontMatchKey(const std::wstring& fullName) {
  const size_t dash = fullName.find(L'-');
  if (dash == std::wstring::npos) return fullName;
  const std::wstring before = fullName.substr(0, dash);
  const std::wstring after = fullName.substr(dash + 1);
  static constexpr std::array<std::wstring_view, 4> kStyles = {L"Bold", L"Italic", L"Roman", L"BlackCond"};
  for (std::wstring_view style : kStyles) {
    if (after == style) return before;
    if (before == style) return after;
  }
  return fullName;
}

namespace {

// The family name when the face's full name is its PostScript name or its
// family followed only by slant or regular style words ("Times Roman", "DejaVu Serif Italic",
// "Helvetica Oblique"); otherwise the full name. Documents name fonts by
// family on this platform (fontconfig resolves families, not full names),
// and the run's italic flag carries the slant.
std::wstring DocumentFontName(IFontInfo* matched) {
  std::wstring full = matched->GetFullName();
  const std::wstring family = matched->GetFamilyName();
  // An installed face known only by its PostScript name ("URWGothic-Book")
  // is written under its family ("URW Gothic"): readers never resolve
  // PostScript names.
  if (!family.empty() && full.find(L' ') == std::wstring::npos && full == matched->GetPostScriptName()) {
    return family;
  }
  if (family.empty() || full.size() <= family.size() || full.compare(0, family.size(), family) != 0 ||
      full[family.size()] != L' ') {
    return full;
  }
  static constexpr std::array<std::wstring_view, 6> kSlantWords = {L"Regular", L"Roman",  L"Italic",
                                                                   L"Oblique", L"Bold",   L"Black"};
  size_t at = family.size();
  while (at < full.size()) {
    while (at < full.size() && full[at] == L' ') ++at;
    size_t end = full.find(L' ', at);
    if (end == std::wstring::npos) end = full.size();
    const std::wstring_view word(full.data() + at, end - at);
    if (!word.empty() && std::find(kSlantWords.begin(), kSlantWords.end(), word) == kSlantWords.end()) {
      return full;
    }
    at = end;
  }
  return family;
}

bool ShowsText(IFontInfo& font, const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [&](wchar_t c) { return font.CanEncode(static_cast<uint32_t>(c)); });
}

}  // namespace

std::wstring OutputFontName(IFontInfo* matched) {
  std::wstring name = matched ? DocumentFontName(matched) : L"Arial";
  if (name == L"Symbol") name = L"Segoe UI Symbol";
  ReplaceAllWide(&name, L" Bold", L"");
  ReplaceAllWide(&name, L" Black", L"");
  return name;
}

WordFontName ResolveWordFontName(CEngineDocument* document, CPdfiumFont* font, const std::wstring& text,
                                 CFontMatchCache* cache) {
  WordFontName result;
  // The PDF font belongs to the caller's document, which no other thread
  // uses: its names and style are read without the matching lock.
  std::shared_ptr<IFontInfo> pdfFont;
  if (document && font) pdfFont = CPdfFont::Create(document->GetWeakHandle(), font, true);
  if (!pdfFont) {
    result.name = OutputFontName(nullptr);
    return result;
  }
  result.bold = pdfFont->IsBold();
  result.italic = pdfFont->IsItalic();
  result.symbolKind = SymbolFontKindOfName(pdfFont->GetFaceName());
  // Embedded programs of one family share their full name ("Computer
  // Modern Medium" for roman, typewriter and symbol faces alike); their
  // PostScript names tell them apart.
  std::wstring key = FontMatchKey(pdfFont->GetFullName());
  // A program without a name table reads "Untitled" for both names: the
  // font's own name in the file tells such programs apart.
  if (pdfFont->IsEmbedded()) key += L'\n' + pdfFont->GetPostScriptName() + L'\n' + pdfFont->GetFaceName();
  const CFontMatchCache::Entry* known = cache ? cache->Find(key) : nullptr;
  if (known && known->match) {
    result.name = known->outputName;
    return result;
  }
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::shared_ptr<IFontInfo> matched;
  if (!known) {
    matched = MatchFontForPdfFont(pdfFont, 1, 1);
    if (!matched) {
      // A stand-in of a Latin class that cannot show the font's first word
      // (East Asian text in a font whose name says serif) is no stand-in.
      matched = MatchStandInFont(pdfFont, 1, 1);
      if (matched && !ShowsText(*matched, text)) matched = nullptr;
    }
    if (!matched) matched = MatchSimilarFont(pdfFont, 1, 1, 0.25f);
    if (cache) cache->Store(key, matched);
  }
  if (!matched) {
    matched = MatchCharsetDefaultFont(pdfFont, text, 1, false, 1);
    result.fromText = true;
  }
  result.name = OutputFontName(matched.get());
  return result;
}

std::wstring SymbolTextFontName(const std::wstring& text) {
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  static constexpr std::array<std::wstring_view, 2> kFamilies = {L"DejaVu Sans", L"OpenSymbol"};
  for (std::wstring_view family : kFamilies) {
    std::shared_ptr<IFontInfo> face = MatchInstalledFamily(nullptr, std::wstring(family), kCharsetAnsi, 1, 1);
    if (!face) continue;
    if (ShowsText(*face, text)) return OutputFontName(face.get());
  }
  return {};
}

void ResolveWordFont(CTextWord*, const std::shared_ptr<CFontMatchCache>&) {}
