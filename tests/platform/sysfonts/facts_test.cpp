// Names, traits, metrics, glyphs, tables and files of every pinned face,
// against what fontTools reads in the same files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/sysfonts/font.h"
#include "platform/sysfonts/font_lookup.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/test_paths.h"

namespace sysfonts_test {
namespace {

constexpr double kSize = 24;
const std::vector<uint32_t> kCodePoints = {0x20, 0x48, 0x67, 0xE9, 0x4E2D, 0x10300, 0x10FFFD};

struct Face {
  const char* file;
  int index;
};

const Face kSfntFaces[] = {
    {"DejaVuSans.ttf", 0},          {"DejaVuSans-Bold.ttf", 0},         {"DejaVuSansMono.ttf", 0},
    {"DejaVuSerif.ttf", 0},         {"LiberationSans-Regular.ttf", 0},  {"LiberationSans-BoldItalic.ttf", 0},
    {"LiberationSerif-Italic.ttf", 0}, {"LiberationMono-Regular.ttf", 0}, {"NimbusSans-Regular.otf", 0},
    {"NimbusSans-BoldItalic.otf", 0}, {"NimbusRoman-Bold.otf", 0},      {"NimbusMonoPS-Regular.otf", 0},
    {"StandardSymbolsPS.otf", 0},   {"DroidSansFallbackFull.ttf", 0},   {"uming.ttc", 0},
    {"uming.ttc", 2},               {"uming.ttc", 3},                   {"Inter.var.ttf", 0},
};

const char* const kType1Faces[] = {"NimbusSans-Regular.t1", "URWBookman-Light.t1", "C059-Roman.t1",
                                   "Z003-MediumItalic.t1"};

std::string TagText(uint32_t tag) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = static_cast<char>((tag >> shift) & 0xFF);
    text += c == ' ' ? '_' : c;
  }
  return text;
}

uint32_t TagOf(const std::string& text) {
  uint32_t tag = 0;
  for (char c : text) tag = (tag << 8) | static_cast<uint8_t>(c == '_' ? ' ' : c);
  return tag;
}

double WeightTraitOf(int weight) {
  const double points[][2] = {{100, -0.8}, {400, 0}, {500, 0.23}, {600, 0.3}, {700, 0.4}, {900, 0.62}};
  for (int i = 1; i < 6; ++i) {
    if (weight <= points[i][0]) {
      return points[i - 1][1] +
             (points[i][1] - points[i - 1][1]) * (weight - points[i - 1][0]) / (points[i][0] - points[i - 1][0]);
    }
  }
  return 0.62;
}

std::u16string Utf16(uint32_t c) {
  if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
  c -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// Glyphs, advances and boxes of the asked code points, in font units.
void ExpectGlyphsMatch(const sysfonts::Font& font, const FontFacts& facts, bool glyphIdsKnown) {
  double scale = kSize / facts.Number("upem");
  for (uint32_t c : kCodePoints) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << c);
    const FontFacts::Glyph& expected = facts.GlyphOf(c);
    std::u16string units = Utf16(c);
    uint16_t glyphs[2] = {0xFFFF, 0xFFFF};
    bool mapped = font.GlyphsForCharacters(units.data(), units.size(), glyphs);
    if (units.size() == 2) {
      EXPECT_EQ(glyphs[1], 0);
    }
    if (glyphIdsKnown) {
      EXPECT_EQ(glyphs[0], expected.glyph);
      EXPECT_EQ(mapped, expected.glyph != 0);
    } else {
      EXPECT_EQ(mapped, expected.advance != 0 || expected.hasBox);
    }
    if (!mapped) continue;
    double advance = -1;
    double total = font.AdvancesForGlyphs(glyphs, 1, &advance);
    EXPECT_DOUBLE_EQ(total, advance);
    EXPECT_NEAR(advance, expected.advance * scale, 1e-9);
    sysfonts::Rect box;
    font.BoundingRectsForGlyphs(glyphs, 1, &box);
    if (!expected.hasBox) {
      EXPECT_EQ(box.width, 0);
      EXPECT_EQ(box.height, 0);
      continue;
    }
    // FreeType's exact box is whole units; fontTools' is exact to the curve.
    EXPECT_NEAR(box.x, expected.xMin * scale, 1.01 * scale);
    EXPECT_NEAR(box.y, expected.yMin * scale, 1.01 * scale);
    EXPECT_NEAR(box.x + box.width, expected.xMax * scale, 1.01 * scale);
    EXPECT_NEAR(box.y + box.height, expected.yMax * scale, 1.01 * scale);
  }
}

TEST(Facts, SfntFacesMatchFontTools) {
  for (const Face& face : kSfntFaces) {
    std::string path = PinnedPath(face.file);
    SCOPED_TRACE(testing::Message() << face.file << " #" << face.index);
    FontFacts facts = FontFacts::Read(path, face.index, kCodePoints);
    std::shared_ptr<sysfonts::Font> font = FontAt(path, face.index, kSize);
    ASSERT_NE(font, nullptr);
    double upem = facts.Number("upem");
    double scale = kSize / upem;

    EXPECT_EQ(font->PostScriptName(), facts.Text("ps"));
    EXPECT_EQ(font->FullName(), facts.Text("full"));
    EXPECT_EQ(font->FaceIndex(), face.index);
    EXPECT_EQ(font->UnitsPerEm(), upem);
    EXPECT_EQ(font->GlyphCount(), facts.Number("numglyphs"));

    int weight = static_cast<int>(facts.Number("os2", 1));
    int fsSelection = static_cast<int>(facts.Number("os2", 2));
    int familyClass = static_cast<int>(facts.Number("os2", 3));
    bool italic = (fsSelection & 0x201) != 0 || (static_cast<int>(facts.Number("macstyle")) & 2) != 0;
    bool mono = facts.Number("fixedpitch") != 0;
    uint32_t expectedTraits = (italic ? sysfonts::kTraitItalic : 0) | (weight >= 600 ? sysfonts::kTraitBold : 0) |
                              (mono ? sysfonts::kTraitMonoSpace : 0) |
                              (static_cast<uint32_t>((familyClass >> 8) & 0xF) << sysfonts::kTraitClassShift);
    EXPECT_EQ(font->Weight(), weight);
    EXPECT_EQ(font->SymbolicTraits(), expectedTraits);
    EXPECT_NEAR(font->WeightTrait(), WeightTraitOf(weight), 1e-12);
    EXPECT_NEAR(font->SlantAngle(), facts.Number("italicangle"), 1.0 / 65536);

    EXPECT_NEAR(font->Ascent(), facts.Number("hhea", 0) * scale, 1e-9);
    EXPECT_NEAR(font->Descent(), -facts.Number("hhea", 1) * scale, 1e-9);
    EXPECT_NEAR(font->Leading(), facts.Number("hhea", 2) * scale, 1e-9);
    double capHeight = facts.Number("os2", 0) >= 2 && facts.Number("os2", 5) != 0 ? facts.Number("os2", 5)
                                                                                     : facts.Number("toph");
    EXPECT_NEAR(font->CapHeight(), capHeight * scale, 1.01 * scale);
    sysfonts::Rect box = font->BoundingBox();
    EXPECT_NEAR(box.x, facts.Number("head", 0) * scale, 1e-9);
    EXPECT_NEAR(box.y, facts.Number("head", 1) * scale, 1e-9);
    EXPECT_NEAR(box.width, (facts.Number("head", 2) - facts.Number("head", 0)) * scale, 1e-9);
    EXPECT_NEAR(box.height, (facts.Number("head", 3) - facts.Number("head", 1)) * scale, 1e-9);

    ExpectGlyphsMatch(*font, facts, true);

    std::vector<std::string> tags;
    for (uint32_t tag : font->TableTags()) tags.push_back(TagText(tag));
    std::sort(tags.begin(), tags.end());
    std::vector<std::string> expectedTags;
    for (const auto& row : facts.Rows("table")) expectedTags.push_back(row[0]);
    std::sort(expectedTags.begin(), expectedTags.end());
    EXPECT_EQ(tags, expectedTags);
    for (const auto& row : facts.Rows("table")) {
      std::optional<std::vector<uint8_t>> table = font->CopyTable(TagOf(row[0]));
      ASSERT_TRUE(table.has_value()) << row[0];
      EXPECT_EQ(table->size(), std::stoul(row[1])) << row[0];
      EXPECT_EQ(Sha256Hex(*table), row[2]) << row[0];
    }
    EXPECT_FALSE(font->CopyTable(TagOf("zzzz")).has_value());
    EXPECT_FALSE(font->CopyTable(0).has_value());

    bool cff = std::find(expectedTags.begin(), expectedTags.end(), "CFF_") != expectedTags.end();
    EXPECT_EQ(font->Format(), cff ? sysfonts::kFormatOpenTypePostScript : sysfonts::kFormatTrueType);
    EXPECT_EQ(font->FilePath(), path);
  }
}

int Type1Weight(const std::string& name) {
  const struct {
    const char* name;
    int weight;
  } weights[] = {{"Light", 300}, {"Roman", 400}, {"Regular", 400}, {"Book", 400}, {"Medium", 500}, {"Bold", 700}};
  for (const auto& w : weights) {
    if (name == w.name) return w.weight;
  }
  ADD_FAILURE() << "no weight for " << name;
  return 0;
}

TEST(Facts, Type1FacesMatchFontTools) {
  for (const char* file : kType1Faces) {
    std::string path = PinnedPath(file);
    SCOPED_TRACE(file);
    FontFacts facts = FontFacts::Read(path, 0, kCodePoints);
    std::shared_ptr<sysfonts::Font> font = FontAt(path, 0, kSize);
    ASSERT_NE(font, nullptr);
    double upem = facts.Number("upem");
    double scale = kSize / upem;
    EXPECT_EQ(font->PostScriptName(), facts.Text("ps"));
    EXPECT_EQ(font->FullName(), facts.Text("full"));
    EXPECT_EQ(font->UnitsPerEm(), upem);
    int weight = Type1Weight(facts.Text("weightname"));
    bool italic = facts.Number("italicangle") != 0;
    EXPECT_EQ(font->Weight(), weight);
    EXPECT_EQ(font->SymbolicTraits(), (italic ? sysfonts::kTraitItalic : 0u) | (weight >= 600 ? sysfonts::kTraitBold : 0u) |
                                          (facts.Number("fixedpitch") != 0 ? sysfonts::kTraitMonoSpace : 0u));
    EXPECT_NEAR(font->WeightTrait(), WeightTraitOf(weight), 1e-12);
    EXPECT_NEAR(font->SlantAngle(), facts.Number("italicangle"), 1.0 / 65536);

    // Without hhea the vertical metrics come from the FontBBox, the line
    // being at least 1.2 em.
    double yMin = facts.Number("bbox", 1), yMax = facts.Number("bbox", 3);
    EXPECT_NEAR(font->Ascent(), yMax * scale, 1e-9);
    EXPECT_NEAR(font->Descent(), -yMin * scale, 1e-9);
    EXPECT_NEAR(font->Leading(), std::max(0.0, 1.2 * upem - (yMax - yMin)) * scale, 1e-9);
    EXPECT_NEAR(font->CapHeight(), facts.Number("toph") * scale, 1.01 * scale);
    sysfonts::Rect box = font->BoundingBox();
    EXPECT_NEAR(box.x, facts.Number("bbox", 0) * scale, 1e-9);
    EXPECT_NEAR(box.y + box.height, yMax * scale, 1e-9);

    ExpectGlyphsMatch(*font, facts, false);

    EXPECT_TRUE(font->TableTags().empty());
    EXPECT_FALSE(font->CopyTable(TagOf("head")).has_value());
    EXPECT_EQ(font->Format(), sysfonts::kFormatPostScript);
  }
}

TEST(Facts, FileBytesAreTheWholeFileEvenForACollectionMember) {
  for (const char* file : {"uming.ttc", "NimbusSans-Regular.t1", "DejaVuSans.ttf"}) {
    std::string path = PinnedPath(file);
    std::shared_ptr<sysfonts::Font> font = FontAt(path, std::string(file) == "uming.ttc" ? 3 : 0, 12);
    ASSERT_NE(font, nullptr);
    std::vector<uint8_t> expected = vantrel::testing::ReadFileBytes(path);
    EXPECT_EQ(font->FileLength(), expected.size()) << file;
    EXPECT_TRUE(font->FileBytes() == expected) << file;
  }
}

TEST(Facts, VariableFontInstancesCarryTheirOwnCoordinatesAndStyle) {
  std::string path = PinnedPath("Inter.var.ttf");
  FontFacts facts = FontFacts::Read(path, 0);
  std::shared_ptr<sysfonts::Font> base = sysfonts::FontByName("Inter", 12);
  ASSERT_NE(base, nullptr);
  std::vector<sysfonts::VariationAxis> axes = base->VariationAxes();
  ASSERT_EQ(axes.size(), facts.Rows("axis").size());
  for (size_t i = 0; i < axes.size(); ++i) {
    const auto& row = facts.Rows("axis")[i];
    EXPECT_EQ(TagText(axes[i].tag), row[0]);
    EXPECT_DOUBLE_EQ(axes[i].minimum, std::stod(row[1]));
    EXPECT_DOUBLE_EQ(axes[i].defaultValue, std::stod(row[2]));
    EXPECT_DOUBLE_EQ(axes[i].maximum, std::stod(row[3]));
  }

  const struct {
    const char* name;
    double wght, slnt;
    int weight;
    uint32_t traits;
  } cases[] = {
      {"Inter", 400, 0, 400, 0},
      {"Inter_300wght", 300, 0, 300, 0},
      {"Inter_700wght_-10slnt", 700, -10, 700, sysfonts::kTraitBold | sysfonts::kTraitItalic},
      {"Inter_-10slnt", 400, -10, 400, sysfonts::kTraitItalic},
  };
  for (const auto& c : cases) {
    std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName(c.name, 12);
    ASSERT_NE(font, nullptr) << c.name;
    std::vector<sysfonts::VariationValue> values = font->Variation();
    ASSERT_EQ(values.size(), 2u) << c.name;
    EXPECT_EQ(TagText(values[0].tag), "wght");
    EXPECT_DOUBLE_EQ(values[0].value, c.wght) << c.name;
    EXPECT_DOUBLE_EQ(values[1].value, c.slnt) << c.name;
    EXPECT_EQ(font->Weight(), c.weight) << c.name;
    EXPECT_EQ(font->SymbolicTraits() & (sysfonts::kTraitBold | sysfonts::kTraitItalic), c.traits) << c.name;
    EXPECT_EQ(font->FilePath(), path);
  }
  std::shared_ptr<sysfonts::Font> fixed = sysfonts::FontByName("DejaVuSans", 12);
  EXPECT_TRUE(fixed->VariationAxes().empty());
  EXPECT_TRUE(fixed->Variation().empty());
}

TEST(Facts, SurrogatesAndEmptyRunsMapSafely) {
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName("DejaVuSans", 12);
  ASSERT_NE(font, nullptr);
  const char16_t lone[] = {u'A', 0xD800, u'B', 0xDC00};
  uint16_t glyphs[4];
  EXPECT_FALSE(font->GlyphsForCharacters(lone, 4, glyphs));
  EXPECT_NE(glyphs[0], 0);
  EXPECT_EQ(glyphs[1], 0);
  EXPECT_NE(glyphs[2], 0);
  EXPECT_EQ(glyphs[3], 0);
  EXPECT_TRUE(font->GlyphsForCharacters(lone, 0, glyphs));
  uint16_t beyond[] = {0xFFFF, static_cast<uint16_t>(font->GlyphCount())};
  double advances[2] = {-1, -1};
  EXPECT_EQ(font->AdvancesForGlyphs(beyond, 2, advances), 0);
  EXPECT_EQ(advances[0], 0);
  sysfonts::Rect rects[2];
  sysfonts::Rect all = font->BoundingRectsForGlyphs(beyond, 2, rects);
  EXPECT_EQ(all.width, 0);
  EXPECT_EQ(rects[1].height, 0);
}

// Whether the process maps the file at `path` (FreeType maps a face's file
// while the face is open).
bool FileMapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) return true;
  }
  return false;
}

// A face asked only for its metrics (a stand-in's style being judged) lets
// go of its file at once and keeps the answers; a glyph question opens it
// again, and the metrics stay the same.
TEST(Facts, AFaceAskedOnlyForMetricsKeepsThemButNotItsFile) {
  // A copy of its own, which no other face of the process has open.
  const std::string path = testing::TempDir() + "metrics-only-face.ttf";
  {
    std::ifstream in(PinnedPath("LiberationSans-BoldItalic.ttf"), std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    ASSERT_TRUE(in && out);
  }
  std::shared_ptr<sysfonts::Font> font = FontAt(path, 0, kSize);
  ASSERT_NE(font, nullptr);
  ASSERT_FALSE(FileMapped(path));
  const uint32_t traits = font->SymbolicTraits();
  const double ascent = font->Ascent();
  EXPECT_NE(traits & sysfonts::kTraitBold, 0u);
  EXPECT_FALSE(FileMapped(path)) << "the face closed again after its metrics";
  const char16_t h = u'H';
  uint16_t glyph = 0;
  ASSERT_TRUE(font->GlyphsForCharacters(&h, 1, &glyph));
  EXPECT_NE(glyph, 0);
  EXPECT_TRUE(FileMapped(path)) << "a glyph question opens the face";
  EXPECT_EQ(font->SymbolicTraits(), traits);
  EXPECT_EQ(font->Ascent(), ascent);
  font.reset();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace sysfonts_test
