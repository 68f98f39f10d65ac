#include "fonts/stand_in_font_matching.h"

#include <array>
#include <string>
#include <vector>

#include "fonts/charset_tables.h"
#include "fonts/font_name_helpers.h"
#include "fonts/match_result_caches.h"
#include "fonts/pdf_font.h"
#include "fonts/single_face_matching.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system/wide_text.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/sysfonts/measure_line.h"

namespace {

constexpr uint32_t kFlagFixedPitch = 1;
constexpr uint32_t kFlagSerif = 2;

// A serif stand-in may be this much wider than the font it replaces.
constexpr double kWidthTolerance = 1.03;
// Widths closer than this share a metric.
constexpr double kSameWidth = 0.99;

struct NamePattern {
  std::string_view text;
  bool prefix;  // at the start of the name only, else anywhere in it
  StandInClass standIn;
};

// First match wins: symbol fonts, then the more specific names.
constexpr std::array kNamePatterns = {
    NamePattern{"cmsy", true, StandInClass::kNone},
    NamePattern{"cmbsy", true, StandInClass::kNone},
    NamePattern{"cmex", true, StandInClass::kNone},
    NamePattern{"msam", true, StandInClass::kNone},
    NamePattern{"msbm", true, StandInClass::kNone},
    NamePattern{"lmmathsymbols", true, StandInClass::kNone},
    NamePattern{"lmmathextension", true, StandInClass::kNone},
    NamePattern{"wasy", true, StandInClass::kNone},
    NamePattern{"lasy", true, StandInClass::kNone},
    NamePattern{"stmary", true, StandInClass::kNone},
    NamePattern{"rsfs", true, StandInClass::kNone},
    NamePattern{"eufm", true, StandInClass::kNone},
    NamePattern{"esint", true, StandInClass::kNone},
    NamePattern{"symbol", false, StandInClass::kNone},
    NamePattern{"dingbat", false, StandInClass::kNone},
    NamePattern{"math", false, StandInClass::kNone},
    // Typewriter faces.
    NamePattern{"cmtt", true, StandInClass::kMono},
    NamePattern{"cmsltt", true, StandInClass::kMono},
    NamePattern{"cmitt", true, StandInClass::kMono},
    NamePattern{"cmtex", true, StandInClass::kMono},
    NamePattern{"ectt", true, StandInClass::kMono},
    NamePattern{"sftt", true, StandInClass::kMono},
    NamePattern{"lmmono", true, StandInClass::kMono},
    NamePattern{"lmtypewriter", true, StandInClass::kMono},
    NamePattern{"texgyrecursor", true, StandInClass::kMono},
    NamePattern{"nimbusmon", true, StandInClass::kMono},
    NamePattern{"monotype", false, StandInClass::kNone},
    NamePattern{"courier", false, StandInClass::kMono},
    NamePattern{"typewriter", false, StandInClass::kMono},
    NamePattern{"mono", false, StandInClass::kMono},
    NamePattern{"consol", false, StandInClass::kMono},
    // Named families of the URW and TeX Gyre sets.
    NamePattern{"urwpalladio", true, StandInClass::kPalatino},
    NamePattern{"palladio", false, StandInClass::kPalatino},
    NamePattern{"palatino", false, StandInClass::kPalatino},
    NamePattern{"pagella", false, StandInClass::kPalatino},
    NamePattern{"bookantiqua", false, StandInClass::kPalatino},
    NamePattern{"p052", true, StandInClass::kPalatino},
    NamePattern{"centurygothic", false, StandInClass::kGothic},
    NamePattern{"schola", false, StandInClass::kCentury},
    NamePattern{"centuryschl", false, StandInClass::kCentury},
    NamePattern{"centuryschoolbook", false, StandInClass::kCentury},
    NamePattern{"newcentury", false, StandInClass::kCentury},
    NamePattern{"c059", true, StandInClass::kCentury},
    NamePattern{"bonum", false, StandInClass::kBookman},
    NamePattern{"bookman", false, StandInClass::kBookman},
    NamePattern{"chorus", false, StandInClass::kChancery},
    NamePattern{"chancery", false, StandInClass::kChancery},
    NamePattern{"z003", true, StandInClass::kChancery},
    NamePattern{"adventor", false, StandInClass::kGothic},
    NamePattern{"avantgarde", false, StandInClass::kGothic},
    NamePattern{"urwgothic", true, StandInClass::kGothic},
    // Sans serif faces.
    NamePattern{"cmss", true, StandInClass::kSans},
    NamePattern{"cmbr", true, StandInClass::kSans},
    NamePattern{"ecss", true, StandInClass::kSans},
    NamePattern{"sfss", true, StandInClass::kSans},
    NamePattern{"lmsans", true, StandInClass::kSans},
    NamePattern{"cmubright", true, StandInClass::kSans},
    NamePattern{"texgyreheros", true, StandInClass::kSans},
    NamePattern{"nimbussan", true, StandInClass::kSans},
    NamePattern{"helvetica", false, StandInClass::kSans},
    NamePattern{"arial", false, StandInClass::kSans},
    NamePattern{"sansserif", false, StandInClass::kSans},
    NamePattern{"sans", false, StandInClass::kSans},
    // Times class roman faces: Computer Modern, its EC and CM-Super forms,
    // Latin Modern, TeX Gyre Termes, Nimbus Roman.
    NamePattern{"cmr", true, StandInClass::kTimes},
    NamePattern{"cmb", true, StandInClass::kTimes},
    NamePattern{"cmti", true, StandInClass::kTimes},
    NamePattern{"cmsl", true, StandInClass::kTimes},
    NamePattern{"cmcsc", true, StandInClass::kTimes},
    NamePattern{"cmmi", true, StandInClass::kTimes},
    NamePattern{"cmdunh", true, StandInClass::kTimes},
    NamePattern{"cmfi", true, StandInClass::kTimes},
    NamePattern{"cmu", true, StandInClass::kTimes},
    NamePattern{"ecrm", true, StandInClass::kTimes},
    NamePattern{"ecbx", true, StandInClass::kTimes},
    NamePattern{"ecti", true, StandInClass::kTimes},
    NamePattern{"ecsl", true, StandInClass::kTimes},
    NamePattern{"eccc", true, StandInClass::kTimes},
    NamePattern{"sfrm", true, StandInClass::kTimes},
    NamePattern{"sfbx", true, StandInClass::kTimes},
    NamePattern{"sfti", true, StandInClass::kTimes},
    NamePattern{"sfsl", true, StandInClass::kTimes},
    NamePattern{"sfcc", true, StandInClass::kTimes},
    NamePattern{"lmroman", true, StandInClass::kTimes},
    NamePattern{"texgyretermes", true, StandInClass::kTimes},
    NamePattern{"nimbusrom", true, StandInClass::kTimes},
    NamePattern{"times", false, StandInClass::kTimes},
    // Other serif families by their words.
    NamePattern{"serif", false, StandInClass::kSerif},
    NamePattern{"roman", false, StandInClass::kSerif},
    NamePattern{"garamond", false, StandInClass::kSerif},
    NamePattern{"minion", false, StandInClass::kSerif},
    NamePattern{"caslon", false, StandInClass::kSerif},
    NamePattern{"baskerville", false, StandInClass::kSerif},
    NamePattern{"georgia", false, StandInClass::kSerif},
    NamePattern{"cambria", false, StandInClass::kSerif},
    NamePattern{"utopia", false, StandInClass::kSerif},
    NamePattern{"charter", false, StandInClass::kSerif},
    NamePattern{"libertine", false, StandInClass::kSerif},
    NamePattern{"bodoni", false, StandInClass::kSerif},
    NamePattern{"century", false, StandInClass::kSerif},
};

using Families = std::vector<std::wstring_view>;

const Families& TimesFamilies() {
  static const Families families = {L"Nimbus Roman", L"Liberation Serif", L"DejaVu Serif"};
  return families;
}

const Families& SansFamilies() {
  static const Families families = {L"Nimbus Sans", L"Liberation Sans", L"DejaVu Sans"};
  return families;
}

// The serif families a descriptor-only serif font chooses among by width.
const Families& SerifFamilies() {
  static const Families families = {L"Nimbus Roman", L"Liberation Serif", L"P052", L"C059", L"DejaVu Serif"};
  return families;
}

// The families of a class in the order they are tried; a class whose own
// family is missing falls back to the Times or Helvetica class.
Families FamiliesOf(StandInClass standIn) {
  auto with = [](std::wstring_view own, const Families& rest) {
    Families families = {own};
    families.insert(families.end(), rest.begin(), rest.end());
    return families;
  };
  switch (standIn) {
    case StandInClass::kSerif: return SerifFamilies();
    case StandInClass::kTimes: return TimesFamilies();
    case StandInClass::kPalatino: return with(L"P052", TimesFamilies());
    case StandInClass::kCentury: return with(L"C059", TimesFamilies());
    case StandInClass::kBookman: return with(L"URW Bookman", TimesFamilies());
    case StandInClass::kChancery: return with(L"Z003", TimesFamilies());
    case StandInClass::kSans: return SansFamilies();
    case StandInClass::kGothic: return with(L"URW Gothic", SansFamilies());
    case StandInClass::kMono: return {L"Nimbus Mono PS", L"Liberation Mono", L"DejaVu Sans Mono"};
    case StandInClass::kNone: break;
  }
  return {};
}

// The name as the patterns see it: no subset tag, ASCII lower case, no
// spaces, "-" or "_".
std::string PatternText(std::wstring_view name) {
  std::wstring stripped(name);
  StripSubsetTag(&stripped, L"+");
  std::string text;
  for (wchar_t c : stripped) {
    if (c == L' ' || c == L'-' || c == L'_') continue;
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return text;
}

// The mean advance of the lower-case letters a to z, in thousandths of
// the em, of the installed face; 0 when it cannot be measured.
double InstalledLetterWidth(const std::shared_ptr<IFontInfo>& face) {
  CTFontRef font = CreateCTFontFromName(Utf8FromWide(face->GetPostScriptName()), 1000.0);
  if (!font) return 0;
  double total = 0;
  for (wchar_t c = L'a'; c <= L'z'; ++c) total += sysfonts::MeasureLine(*font, std::wstring(1, c)).width;
  return total / 26.0;
}

// The same for a document font, from its widths; 0 when it has no width
// for one of the letters.
double DocumentLetterWidth(const std::shared_ptr<IFontInfo>& font) {
  CPdfiumFont* platformFont = CPdfFont::GetPlatformFont(font);
  if (!platformFont) return 0;
  double total = 0;
  for (wchar_t c = L'a'; c <= L'z'; ++c) {
    const uint32_t code = platformFont->CharCodeFromUnicode(c);
    if (code == CPdfiumFont::kInvalidCharCode) return 0;
    const int width = platformFont->GetCharWidthF(code);
    if (width <= 0) return 0;
    total += width;
  }
  return total / 26.0;
}

// The installed face of `family` in the font's style. The request names
// the face as family and style words would ("NimbusRoman-Bold"), so that
// a family whose faces all hold the family name chooses among them by
// style, not by the order of its faces.
std::shared_ptr<IFontInfo> MatchFamilyFace(const std::shared_ptr<IFontInfo>& font, std::wstring_view family,
                                           uint8_t styleFallback, uint32_t options) {
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::wstring postScript;
  for (wchar_t c : family) {
    if (c != L' ') postScript.push_back(c);
  }
  const bool bold = font->IsBold();
  const bool italic = font->IsItalic();
  postScript += bold && italic ? L"-BoldItalic" : bold ? L"-Bold" : italic ? L"-Italic" : L"-Regular";
  return MatchInstalledFamily(font, std::wstring(family), kCharsetAnsi, styleFallback, options, postScript);
}

// Among the installed families, the one whose letters are closest to
// `width` without being wider than the tolerance allows, else the
// narrowest (the earlier of two of one metric); the first installed one
// when the widths are unknown.
std::shared_ptr<IFontInfo> MatchByWidth(const std::shared_ptr<IFontInfo>& font, const Families& families,
                                        double width, uint8_t styleFallback, uint32_t options) {
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::shared_ptr<IFontInfo> first, fitting, narrowest;
  double fittingWidth = 0, narrowestWidth = 0;
  for (std::wstring_view family : families) {
    std::shared_ptr<IFontInfo> face = MatchFamilyFace(font, family, styleFallback, options);
    if (!face) continue;
    if (!first) first = face;
    if (width <= 0) break;
    const double own = InstalledLetterWidth(face);
    if (own <= 0) continue;
    if (own <= width * kWidthTolerance && own > fittingWidth) {
      fitting = face;
      fittingWidth = own;
    }
    // Families of one metric (Nimbus Roman and Liberation Serif) keep their order.
    if (!narrowest || own < narrowestWidth * kSameWidth) {
      narrowest = face;
      narrowestWidth = own;
    }
  }
  if (fitting) return fitting;
  return narrowest ? narrowest : first;
}

}  // namespace

StandInClass StandInClassOfName(std::wstring_view name) {
  const std::string text = PatternText(name);
  if (text.empty()) return StandInClass::kNone;
  for (const NamePattern& pattern : kNamePatterns) {
    const bool found = pattern.prefix ? text.starts_with(pattern.text) : text.find(pattern.text) != std::string::npos;
    if (found) return pattern.standIn;
  }
  return StandInClass::kNone;
}

StandInClass StandInClassOfFlags(uint32_t flags) {
  if (flags & kFlagFixedPitch) return StandInClass::kMono;
  if (flags & kFlagSerif) return StandInClass::kSerif;
  return StandInClass::kNone;
}

std::shared_ptr<IFontInfo> MatchStandInFont(const std::shared_ptr<IFontInfo>& font, uint8_t styleFallback,
                                            uint32_t options) {
  if (!font || !font->IsEmbedded()) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  StandInClass standIn = StandInClassOfName(font->GetFaceName());
  if (standIn == StandInClass::kNone) standIn = StandInClassOfName(font->GetPostScriptName());
  // CID-keyed fonts mostly set East Asian text, which the classes' Latin
  // families cannot show; only their names place them in a class.
  const uint32_t type = font->GetFontType();
  if (standIn == StandInClass::kNone && type != kFontTypeCidCff && type != kFontTypeCidOther) {
    if (const CPdfiumFont* platformFont = CPdfFont::GetPlatformFont(font)) {
      standIn = StandInClassOfFlags(platformFont->GetFlags());
    }
  }
  if (standIn == StandInClass::kNone) return nullptr;
  const double width = standIn == StandInClass::kSerif ? DocumentLetterWidth(font) : 0;
  return MatchByWidth(font, FamiliesOf(standIn), width, styleFallback, options);
}
