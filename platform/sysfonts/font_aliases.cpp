#include "platform/sysfonts/font_aliases.h"


namespace sysfonts {
namespace {

const std::vector<const char*> kSans = {"Liberation Sans", "Nimbus Sans"};
const std::vector<const char*> kSerif = {"Liberation Serif", "Nimbus Roman"};
const std::vector<const char*> kMono = {"Liberation Mono", "Nimbus Mono PS"};
const std::vector<const char*> kSymbol = {"Standard Symbols PS"};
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
    {"arial", &kSans},           {"helvetica", &kSans},   {"times new roman", &kSerif},
    {"times", &kSerif},          {"courier new", &kMono}, {"courier", &kMono},
    {"symbol", &kSymbol},
};

// The macOS PostScript names of the aliased families, and the CJK faces
// the system-font source asks for by name. Names are case-folded.
const NameAlias kNameAliases[] = {
    {"arialmt", 400, false, &kSans},
    {"arial-boldmt", 700, false, &kSans},
    {"arial-italicmt", 400, true, &kSans},
    {"arial-bolditalicmt", 700, true, &kSans},
    {"helvetica-bold", 700, false, &kSans},
    {"helvetica-oblique", 400, true, &kSans},
    {"helvetica-boldoblique", 700, true, &kSans},
    {"timesnewromanpsmt", 400, false, &kSerif},
    {"timesnewromanps-boldmt", 700, false, &kSerif},
    {"timesnewromanps-italicmt", 400, true, &kSerif},
    {"timesnewromanps-bolditalicmt", 700, true, &kSerif},
    {"times-roman", 400, false, &kSerif},
    {"times-bold", 700, false, &kSerif},
    {"times-italic", 400, true, &kSerif},
    {"times-bolditalic", 700, true, &kSerif},
    {"couriernewpsmt", 400, false, &kMono},
    {"couriernewps-boldmt", 700, false, &kMono},
    {"couriernewps-italicmt", 400, true, &kMono},
    {"couriernewps-bolditalicmt", 700, true, &kMono},
    {"courier-bold", 700, false, &kMono},
    {"courier-oblique", 400, true, &kMono},
    {"courier-boldoblique", 700, true, &kMono},
    {"hiraginosans-w6", 600, false, &kJapaneseSans},
    {"hiraminpron-w6", 600, false, &kJapaneseSerif},
    {"stsong", 400, false, &kSimplifiedSerif},
    {"lisongpro", 400, false, &kTraditionalSerif},
    {"applemyungjo", 400, false, &kKoreanSerif},
};

}  // namespace

const NameAlias* AliasForName(std::string_view folded) {
  for (const NameAlias& alias : kNameAliases) {
    if (folded == alias.name) return &alias;
  }
  return nullptr;
}

const std::vector<const char*>* AliasFamilies(std::string_view folded) {
  for (const FamilyAlias& alias : kFamilyAliases) {
    if (folded == alias.family) return alias.families;
  }
  return nullptr;
}

}  // namespace sysfonts
