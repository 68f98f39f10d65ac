// Languages and string encodings: fontconfig's languages cut to the codes
// the PDF font resources know, with the CJK codes settled per face.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/sysfonts/font_languages.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"

namespace sysfonts_test {
namespace {

// The language codes of the PDF font resources, as their table lists them.
const std::set<std::string> kKnownCodes = {
    "af", "ca", "da", "de", "en", "es", "eu", "fi", "fo", "fr", "gl", "id", "is", "it", "ml", "ms", "nb",
    "nl", "nn", "pt", "sv", "sw", "kam", "gu", "hi", "hy", "kn", "mr", "pa", "ta", "te", "kok", "ja", "ko",
    "zh", "zh-Hans", "zh-Hant", "el", "az", "tr", "uz", "vi", "he", "ar", "fa", "kw", "ur", "et", "lt", "lv",
    "be", "bg", "kk", "mk", "ru", "uk", "th", "cs", "hr", "hu", "pl", "ro", "sk", "sl", "sq", "sr",
};
const std::set<std::string> kCjkCodes = {"ja", "ko", "zh-Hans", "zh-Hant"};

// fontconfig's scanner's languages of one face, cut to the known non-CJK
// codes.
std::vector<std::string> FcScanPlainLanguages(const std::string& path, int index) {
  vantrel::testing::ToolResult scan = vantrel::testing::RunTool({"fc-scan", "--format", "%{index} %{lang}\\n", path});
  EXPECT_EQ(scan.exitCode, 0);
  std::string langs;
  std::istringstream lines(scan.output);
  std::string line;
  std::string prefix = std::to_string(index) + " ";
  while (std::getline(lines, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) {
      langs = line.substr(prefix.size());
      break;
    }
  }
  EXPECT_FALSE(langs.empty());
  std::vector<std::string> codes;
  std::istringstream in(langs);
  std::string code;
  while (std::getline(in, code, '|')) {
    if (kKnownCodes.count(code) && !kCjkCodes.count(code)) codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

TEST(Languages, AreFontconfigsCutToTheKnownCodesWithCjkSettledPerFace) {
  const struct {
    const char* file;
    int index;
    std::vector<std::string> cjk;
    uint32_t encoding;
  } cases[] = {
      {"DejaVuSans.ttf", 0, {}, 0},
      {"LiberationSerif-Regular.ttf", 0, {}, 0},
      {"NimbusSans-Regular.otf", 0, {}, 0},
      {"StandardSymbolsPS.otf", 0, {}, 0},
      {"Inter.var.ttf", 0, {}, 0},
      // Region words in the family name.
      {"uming.ttc", 0, {"zh-Hans"}, 25},
      {"uming.ttc", 1, {"zh-Hant"}, 2},
      {"uming.ttc", 2, {"zh-Hant"}, 2},
      {"uming.ttc", 3, {"zh-Hant"}, 2},
      // No region word: the OS/2 code pages 932, 936, 949 and 950.
      {"DroidSansFallbackFull.ttf", 0, {"ja", "ko", "zh-Hans", "zh-Hant"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " #" << c.index);
    std::string path = PinnedPath(c.file);
    std::shared_ptr<sysfonts::Font> font = FontAt(path, c.index, 12);
    ASSERT_NE(font, nullptr);
    std::vector<std::string> languages = font->Languages();
    EXPECT_TRUE(std::is_sorted(languages.begin(), languages.end()));
    std::vector<std::string> plain, cjk;
    for (const std::string& code : languages) {
      EXPECT_TRUE(kKnownCodes.count(code)) << code;
      (kCjkCodes.count(code) ? cjk : plain).push_back(code);
    }
    EXPECT_EQ(plain, FcScanPlainLanguages(path, c.index));
    EXPECT_EQ(cjk, c.cjk);
    EXPECT_EQ(font->StringEncoding(), c.encoding);
  }
}

TEST(Languages, CjkRuleOverFontconfigsCodes) {
  const std::vector<std::string> allCjk = {"en", "ja", "ko", "zh-cn", "zh-tw", "zh-hk", "zh-sg"};
  const struct {
    std::vector<std::string> fontconfig;
    std::string family;
    uint32_t codePages;
    std::vector<std::string> expected;
  } cases[] = {
      {allCjk, "Noto Sans CJK JP", 0, {"en", "ja"}},
      {allCjk, "Noto Serif CJK KR", 0, {"en", "ko"}},
      {allCjk, "Noto Sans CJK SC", 0, {"en", "zh-Hans"}},
      {allCjk, "Noto Sans CJK TC", 0, {"en", "zh-Hant"}},
      {allCjk, "Noto Sans CJK HK", 0, {"en", "zh-Hant"}},
      {allCjk, "Some Gothic", (1u << 17) | (1u << 19), {"en", "ja", "ko"}},
      {allCjk, "Some Gothic", 0, {"en", "ja", "ko", "zh-Hans", "zh-Hant"}},
      // Code pages do not add languages fontconfig does not see.
      {{"en", "fr"}, "Latin JP", (1u << 17), {"en", "fr"}},
      {{"zh-mo", "zh-sg", "ku-tr", "AZ", "pt"}, "X", 0, {"pt"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sysfonts::CutLanguages(c.fontconfig, {c.family}, c.codePages), c.expected) << c.family;
  }
  EXPECT_EQ(sysfonts::StringEncodingOf({"ja", "ko"}), sysfonts::kEncodingKorean);
  EXPECT_EQ(sysfonts::StringEncodingOf({"ja"}), sysfonts::kEncodingJapanese);
  EXPECT_EQ(sysfonts::StringEncodingOf({"en", "zh-Hans"}), sysfonts::kEncodingChineseSimplified);
  EXPECT_EQ(sysfonts::StringEncodingOf({}), sysfonts::kEncodingRoman);
}

}  // namespace
}  // namespace sysfonts_test
