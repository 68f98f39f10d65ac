#include "platform/sysfonts/font_aliases.h"

#include <string>

#include "platform/sysfonts/name_folding.h"

namespace sysfonts {
namespace {

// Arial, Times New Roman and Courier New stand on the metric-compatible
// Liberation fonts; Helvetica, Times and Courier on the URW fonts that the
// PDF platform draws the standard fonts with (fontconfig's own choice).
const std::vector<const char*> kArial = {"Liberation Sans", "Nimbus Sans"};
const std::vector<const char*> kTimesNewRoman = {"Liberation Serif", "Nimbus Roman"};
const std::vector<const char*> kCourierNew = {"Liberation Mono", "Nimbus Mono PS"};
const std::vector<const char*> kHelvetica = {"Nimbus Sans", "Liberation Sans"};
const std::vector<const char*> kTimes = {"Nimbus Roman", "Liberation Serif"};
const std::vector<const char*> kCourier = {"Nimbus Mono PS", "Liberation Mono"};
const std::vector<const char*> kSymbol = {"Standard Symbols PS"};
const std::vector<const char*> kUnicode = {"DejaVu Sans", "Droid Sans Fallback"};
const std::vector<const char*> kJapaneseSans = {"Noto Sans CJK JP", "Droid Sans Fallback"};
const std::vector<const char*> kJapaneseSerif = {"Noto Serif CJK JP", "Droid Sans Fallback"};
const std::vector<const char*> kSimplifiedSerif = {"Noto Serif CJK SC", "AR PL UMing CN", "Droid Sans Fallback"};
const std::vector<const char*> kTraditionalSerif = {"Noto Serif CJK TC", "AR PL UMing TW", "Droid Sans Fallback"};
const std::vector<const char*> kKoreanSerif = {"Noto Serif CJK KR", "Droid Sans Fallback"};

struct FamilyAlias {
  const char* family;  // case-folded
  const std::vector<const char*>* families;
};

const FamilyAlias kFamilyAliases[] = {
    {"arial", &kArial},          {"helvetica", &kHelvetica},     {"times new roman", &kTimesNewRoman},
    {"times", &kTimes},          {"courier new", &kCourierNew},  {"courier", &kCourier},
    {"symbol", &kSymbol},        {"arial unicode ms", &kUnicode}, {"simsun", &kSimplifiedSerif},
    {"ms gothic", &kJapaneseSans}, {"batang", &kKoreanSerif},    {"mingliu", &kTraditionalSerif},
};

// The macOS faces of the aliased families, the CJK faces the system-font
// source asks for by name and the default families of the charsets.
const std::vector<NameAlias> kNameAliases = {
    {"ArialMT", "Arial", "Arial", 400, false, &kArial},
    {"Arial-BoldMT", "Arial", "Arial Bold", 700, false, &kArial},
    {"Arial-ItalicMT", "Arial", "Arial Italic", 400, true, &kArial},
    {"Arial-BoldItalicMT", "Arial", "Arial Bold Italic", 700, true, &kArial},
    {"Helvetica", "Helvetica", "Helvetica", 400, false, &kHelvetica},
    {"Helvetica-Bold", "Helvetica", "Helvetica Bold", 700, false, &kHelvetica},
    {"Helvetica-Oblique", "Helvetica", "Helvetica Oblique", 400, true, &kHelvetica},
    {"Helvetica-BoldOblique", "Helvetica", "Helvetica Bold Oblique", 700, true, &kHelvetica},
    {"TimesNewRomanPSMT", "Times New Roman", "Times New Roman", 400, false, &kTimesNewRoman},
    {"TimesNewRomanPS-BoldMT", "Times New Roman", "Times New Roman Bold", 700, false, &kTimesNewRoman},
    {"TimesNewRomanPS-ItalicMT", "Times New Roman", "Times New Roman Italic", 400, true, &kTimesNewRoman},
    {"TimesNewRomanPS-BoldItalicMT", "Times New Roman", "Times New Roman Bold Italic", 700, true, &kTimesNewRoman},
    {"Times-Roman", "Times", "Times Roman", 400, false, &kTimes},
    {"Times-Bold", "Times", "Times Bold", 700, false, &kTimes},
    {"Times-Italic", "Times", "Times Italic", 400, true, &kTimes},
    {"Times-BoldItalic", "Times", "Times Bold Italic", 700, true, &kTimes},
    {"CourierNewPSMT", "Courier New", "Courier New", 400, false, &kCourierNew},
    {"CourierNewPS-BoldMT", "Courier New", "Courier New Bold", 700, false, &kCourierNew},
    {"CourierNewPS-ItalicMT", "Courier New", "Courier New Italic", 400, true, &kCourierNew},
    {"CourierNewPS-BoldItalicMT", "Courier New", "Courier New Bold Italic", 700, true, &kCourierNew},
    {"Courier", "Courier", "Courier", 400, false, &kCourier},
    {"Courier-Bold", "Courier", "Courier Bold", 700, false, &kCourier},
    {"Courier-Oblique", "Courier", "Courier Oblique", 400, true, &kCourier},
    {"Courier-BoldOblique", "Courier", "Courier Bold Oblique", 700, true, &kCourier},
    {"Symbol", "Symbol", "Symbol", 400, false, &kSymbol},
    {"ArialUnicodeMS", "Arial Unicode MS", "Arial Unicode MS", 400, false, &kUnicode},
    {"HiraginoSans-W6", "Hiragino Sans", "Hiragino Sans W6", 600, false, &kJapaneseSans},
    {"HiraMinProN-W6", "Hiragino Mincho ProN", "Hiragino Mincho ProN W6", 600, false, &kJapaneseSerif},
    {"MS-Gothic", "MS Gothic", "MS Gothic", 400, false, &kJapaneseSans},
    {"STSong", "STSong", "STSong", 400, false, &kSimplifiedSerif},
    {"SimSun", "SimSun", "SimSun", 400, false, &kSimplifiedSerif},
    {"LiSongPro", "LiSong Pro", "LiSong Pro", 400, false, &kTraditionalSerif},
    {"MingLiU", "MingLiU", "MingLiU", 400, false, &kTraditionalSerif},
    {"AppleMyungjo", "AppleMyungjo", "AppleMyungjo", 400, false, &kKoreanSerif},
    {"Batang", "Batang", "Batang", 400, false, &kKoreanSerif},
};

// The folded PostScript names of kNameAliases, in the same order.
const std::vector<std::string>& FoldedAliasNames() {
  static const std::vector<std::string> folded = [] {
    std::vector<std::string> names;
    for (const NameAlias& alias : kNameAliases) names.push_back(FoldName(alias.postScriptName));
    return names;
  }();
  return folded;
}

}  // namespace

const NameAlias* AliasForName(std::string_view folded) {
  const std::vector<std::string>& names = FoldedAliasNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (folded == names[i]) return &kNameAliases[i];
  }
  return nullptr;
}

const std::vector<NameAlias>& NameAliases() { return kNameAliases; }

const std::vector<const char*>* AliasFamilies(std::string_view folded) {
  for (const FamilyAlias& alias : kFamilyAliases) {
    if (folded == alias.family) return alias.families;
  }
  return nullptr;
}

}  // namespace sysfonts
