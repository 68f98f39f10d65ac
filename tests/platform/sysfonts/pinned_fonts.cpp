#include "tests/platform/sysfonts/pinned_fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <nettle/sha2.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/sysfonts/font_files_for_tests.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace sysfonts_test {
namespace {

std::string Sha256OfFile(const std::string& path) {
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return bytes.empty() ? std::string() : Sha256Hex(bytes);
}

// Checks every pinned file before any test runs, so that a changed or
// missing package fails loudly instead of as puzzling metric differences.
class PinnedFontEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_FALSE(PinnedFonts().empty()) << "tests/fonts/pinned.txt lists no fonts";
    for (const PinnedFont& font : PinnedFonts()) {
      std::string actual = Sha256OfFile(font.path);
      ASSERT_FALSE(actual.empty()) << "pinned font " << font.path << " is missing: install the Debian package "
                                   << font.package << " (tools/setup/packages.txt)";
      ASSERT_EQ(actual, font.sha256) << "pinned font " << font.path << " of " << font.package
                                     << " has changed: check its facts and update tests/fonts/pinned.txt";
    }
    InstallPinnedFonts();
  }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PinnedFontEnvironment);

}  // namespace

std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), bytes.data());
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  std::string hex;
  char buf[3];
  for (uint8_t b : digest) {
    snprintf(buf, sizeof buf, "%02x", b);
    hex += buf;
  }
  return hex;
}

const std::vector<PinnedFont>& PinnedFonts() {
  static const std::vector<PinnedFont> fonts = [] {
    std::vector<PinnedFont> list;
    std::ifstream in(vantrel::testing::SourcePath("tests/fonts/pinned.txt"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      PinnedFont font;
      if (fields >> font.package >> font.path >> font.sha256) list.push_back(font);
    }
    return list;
  }();
  return fonts;
}

std::vector<std::string> PinnedPaths() {
  std::vector<std::string> paths;
  for (const PinnedFont& font : PinnedFonts()) paths.push_back(font.path);
  return paths;
}

std::string PinnedPath(std::string_view fileName) {
  for (const PinnedFont& font : PinnedFonts()) {
    std::string_view path = font.path;
    if (path.size() > fileName.size() && path.substr(path.size() - fileName.size()) == fileName &&
        path[path.size() - fileName.size() - 1] == '/') {
      return font.path;
    }
  }
  ADD_FAILURE() << "no pinned font named " << fileName;
  return {};
}

void InstallPinnedFonts() { ASSERT_TRUE(sysfonts::UseFontFiles(PinnedPaths())); }

void InstallPinnedSubset(const std::vector<std::string>& fileNames) {
  std::vector<std::string> paths;
  for (const std::string& name : fileNames) paths.push_back(PinnedPath(name));
  ASSERT_TRUE(sysfonts::UseFontFiles(paths));
}

std::shared_ptr<sysfonts::Font> FontAt(const std::string& path, int index, double size) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, index);
  FcPatternAddDouble(pattern, FC_SIZE, size);
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontFromHostHandle(pattern);
  FcPatternDestroy(pattern);
  return font;
}

FontFacts FontFacts::Read(const std::string& path, int index, const std::vector<uint32_t>& codePoints) {
  std::vector<std::string> argv = {"env", "/usr/bin/python3", vantrel::testing::SourcePath("tests/fonts/font_facts.py"),
                                   path, std::to_string(index)};
  char hex[16];
  for (uint32_t c : codePoints) {
    snprintf(hex, sizeof hex, "%x", c);
    argv.push_back(hex);
  }
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  EXPECT_EQ(result.exitCode, 0) << "fontTools could not read " << path << " (is python3-fonttools installed?)";
  FontFacts facts;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::string key = line.substr(0, line.find(' '));
    if (!facts.texts_.count(key)) facts.texts_[key] = key.size() < line.size() ? line.substr(key.size() + 1) : "";
    std::istringstream words(line.substr(key.size()));
    std::string value;
    std::vector<std::string> values;
    while (words >> value) values.push_back(value);
    if (key == "char" && values.size() == 7) {
      Glyph g;
      g.glyph = static_cast<uint32_t>(std::stol(values[1]));
      g.advance = values[2] == "-" ? 0 : std::stod(values[2]);
      g.hasBox = values[3] != "-";
      if (g.hasBox) {
        g.xMin = std::stod(values[3]);
        g.yMin = std::stod(values[4]);
        g.xMax = std::stod(values[5]);
        g.yMax = std::stod(values[6]);
      }
      facts.glyphs_[static_cast<uint32_t>(std::stoul(values[0], nullptr, 16))] = g;
    }
    facts.rows_[key].push_back(std::move(values));
  }
  return facts;
}

std::vector<std::string> FontFacts::Values(const std::string& key) const {
  auto it = rows_.find(key);
  return it == rows_.end() || it->second.empty() ? std::vector<std::string>() : it->second.front();
}

const std::vector<std::vector<std::string>>& FontFacts::Rows(const std::string& key) const {
  static const std::vector<std::vector<std::string>> none;
  auto it = rows_.find(key);
  return it == rows_.end() ? none : it->second;
}

double FontFacts::Number(const std::string& key, size_t i) const {
  std::vector<std::string> values = Values(key);
  EXPECT_LT(i, values.size()) << "oracle gave no value " << i << " for " << key;
  return i < values.size() ? std::stod(values[i]) : 0.0;
}

std::string FontFacts::Text(const std::string& key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string() : it->second;
}

const FontFacts::Glyph& FontFacts::GlyphOf(uint32_t codePoint) const {
  static const Glyph none;
  auto it = glyphs_.find(codePoint);
  EXPECT_NE(it, glyphs_.end()) << "oracle was not asked for U+" << std::hex << codePoint;
  return it == glyphs_.end() ? none : it->second;
}

}  // namespace sysfonts_test
