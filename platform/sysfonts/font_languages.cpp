#include "platform/sysfonts/font_languages.h"

#include <algorithm>
#include <string_view>

#include "platform/sysfonts/font.h"

namespace sysfonts {
namespace {

// The language codes of the PDF font resources, without the CJK ones.
// fontconfig writes its codes in lower case, as these are.
constexpr const char* kPlainCodes[] = {
    "af", "ca", "da", "de", "en", "es", "eu", "fi", "fo", "fr", "gl", "id", "is", "it", "ml", "ms",
    "nb", "nl", "nn", "pt", "sv", "sw", "kam", "gu", "hi", "hy", "kn", "mr", "pa", "ta", "te", "kok",
    "zh", "el", "az", "tr", "uz", "vi", "he", "ar", "fa", "kw", "ur", "et", "lt", "lv", "be", "bg",
    "kk", "mk", "ru", "uk", "th", "cs", "hr", "hu", "pl", "ro", "sk", "sl", "sq", "sr",
};

constexpr const char* kJapanese = "ja";
constexpr const char* kKorean = "ko";
constexpr const char* kSimplified = "zh-Hans";
constexpr const char* kTraditional = "zh-Hant";

// The CJK code of a fontconfig code; null for other codes.
const char* CjkCodeOf(std::string_view code) {
  if (code == "ja") return kJapanese;
  if (code == "ko") return kKorean;
  if (code == "zh-cn") return kSimplified;
  if (code == "zh-tw" || code == "zh-hk") return kTraditional;
  return nullptr;
}

bool IsPlainCode(std::string_view code) {
  for (const char* plain : kPlainCodes) {
    if (code == plain) return true;
  }
  return false;
}

// The CJK code of the last region word of a family name, null without one.
const char* RegionOf(const std::string& family) {
  const char* region = nullptr;
  size_t start = 0;
  while (start <= family.size()) {
    size_t end = family.find(' ', start);
    if (end == std::string::npos) end = family.size();
    std::string_view word(family.data() + start, end - start);
    if (word == "SC" || word == "CN") region = kSimplified;
    if (word == "TC" || word == "TW" || word == "HK") region = kTraditional;
    if (word == "JP") region = kJapanese;
    if (word == "KR") region = kKorean;
    start = end + 1;
  }
  return region;
}

}  // namespace

std::vector<std::string> CutLanguages(const std::vector<std::string>& fontconfigCodes,
                                      const std::vector<std::string>& families, uint32_t codePageRange1) {
  std::vector<std::string> codes;
  std::vector<const char*> cjk;
  for (const std::string& code : fontconfigCodes) {
    if (const char* c = CjkCodeOf(code)) {
      cjk.push_back(c);
    } else if (IsPlainCode(code)) {
      codes.push_back(code);
    }
  }
  if (!cjk.empty()) {
    const char* region = nullptr;
    for (const std::string& family : families) {
      if ((region = RegionOf(family))) break;
    }
    if (region) {
      cjk = {region};
    } else if (codePageRange1 & (0xFu << 17)) {
      cjk.clear();
      if (codePageRange1 & (1u << 17)) cjk.push_back(kJapanese);
      if (codePageRange1 & (1u << 18)) cjk.push_back(kSimplified);
      if (codePageRange1 & (1u << 19)) cjk.push_back(kKorean);
      if (codePageRange1 & (1u << 20)) cjk.push_back(kTraditional);
    }
    for (const char* c : cjk) codes.emplace_back(c);
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

uint32_t StringEncodingOf(const std::vector<std::string>& languages) {
  auto has = [&](const char* code) { return std::find(languages.begin(), languages.end(), code) != languages.end(); };
  if (has(kTraditional)) return kEncodingChineseTraditional;
  if (has(kSimplified)) return kEncodingChineseSimplified;
  if (has(kKorean)) return kEncodingKorean;
  if (has(kJapanese)) return kEncodingJapanese;
  return kEncodingRoman;
}

}  // namespace sysfonts
