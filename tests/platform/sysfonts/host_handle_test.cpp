// Fonts from host handles (fontconfig patterns), including handles on
// damaged or foreign files.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

#include "platform/sysfonts/font_lookup.h"
#include "platform/sysfonts/measure_line.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/test_paths.h"

namespace sysfonts_test {
namespace {

FcPattern* PatternFor(const std::string& file, int index) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, index);
  return pattern;
}

TEST(HostHandle, NullOrFilelessHandlesGiveNoFont) {
  EXPECT_EQ(sysfonts::FontFromHostHandle(nullptr), nullptr);
  FcPattern* query = FcPatternCreate();
  FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  EXPECT_EQ(sysfonts::FontFromHostHandle(query), nullptr);
  FcPatternDestroy(query);
}

TEST(HostHandle, AHandleOfAnInstalledFaceIsThatFaceAndOutlivesTheHostsReference) {
  FcPattern* pattern = PatternFor(PinnedPath("uming.ttc"), 2);
  FcPatternAddDouble(pattern, FC_SIZE, 18);
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontFromHostHandle(pattern);
  FcPatternDestroy(pattern);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->PostScriptName(), "UMingTW");
  EXPECT_EQ(font->Size(), 18);
  EXPECT_EQ(font->FaceIndex(), 2);

  // The font's own handle names the same face and stays valid.
  auto* handle = static_cast<FcPattern*>(font->HostHandle());
  FcChar8* file = nullptr;
  int index = -1;
  ASSERT_EQ(FcPatternGetString(handle, FC_FILE, 0, &file), FcResultMatch);
  ASSERT_EQ(FcPatternGetInteger(handle, FC_INDEX, 0, &index), FcResultMatch);
  EXPECT_EQ(reinterpret_cast<const char*>(file), PinnedPath("uming.ttc"));
  EXPECT_EQ(index, 2);
  std::shared_ptr<sysfonts::Font> again = sysfonts::FontFromHostHandle(handle);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->PostScriptName(), "UMingTW");
  EXPECT_EQ(again->Size(), 12);  // the installed face's pattern has no size
}

TEST(HostHandle, AFaceOutsideTheInstalledSetStillWorks) {
  InstallPinnedSubset({"DejaVuSans.ttf"});
  std::shared_ptr<sysfonts::Font> font = FontAt(PinnedPath("LiberationMono-Regular.ttf"), 0, 10);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->UnitsPerEm(), 2048u);
  EXPECT_TRUE(font->SymbolicTraits() & sysfonts::kTraitMonoSpace);
  EXPECT_GT(sysfonts::MeasureLine(*font, L"mono").width, 0);
  InstallPinnedFonts();
}

TEST(HostHandle, DamagedOrForeignFilesAnswerEmptyFacts) {
  std::string dir = vantrel::testing::ScratchDir();
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(PinnedPath("DejaVuSans.ttf"));
  ASSERT_GT(bytes.size(), 4096u);
  std::string truncated = dir + "/truncated.ttf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(truncated, bytes.data(), 4096));
  std::string header = dir + "/header.ttf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(header, bytes.data(), 12));
  std::string pipe = dir + "/pipe.ttf";  // opening it for reading would block
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string files[] = {truncated, header, vantrel::testing::SourcePath("tests/fonts/pinned.txt"),
                               dir + "/missing.ttf", dir, pipe};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    FcPattern* pattern = PatternFor(file, 7);
    std::shared_ptr<sysfonts::Font> font = sysfonts::FontFromHostHandle(pattern);
    FcPatternDestroy(pattern);
    ASSERT_NE(font, nullptr);
    const char16_t text[] = u"Hi";
    uint16_t glyphs[2];
    EXPECT_FALSE(font->GlyphsForCharacters(text, 2, glyphs));
    EXPECT_EQ(font->UnitsPerEm(), 0u);
    EXPECT_EQ(font->Ascent(), 0);
    EXPECT_EQ(font->Format(), sysfonts::kFormatUnrecognized);
    EXPECT_TRUE(font->TableTags().empty());
    EXPECT_FALSE(font->CopyTable(0x68656164).has_value());
    EXPECT_TRUE(font->Languages().empty());
    EXPECT_EQ(sysfonts::MeasureLine(*font, L"Hi").width, 0);
  }
  for (const std::string& file : {pipe, dir}) {
    std::shared_ptr<sysfonts::Font> font = FontAt(file, 0, 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FileLength(), 0u);
    EXPECT_TRUE(font->FileBytes().empty());
  }
  // Face 0 of the truncated file may open: its facts must still be sane.
  std::shared_ptr<sysfonts::Font> font = FontAt(truncated, 0, 12);
  ASSERT_NE(font, nullptr);
  sysfonts::LineMetrics line = sysfonts::MeasureLine(*font, L"Hello");
  EXPECT_TRUE(std::isfinite(line.width));
  EXPECT_EQ(font->FileLength(), 4096u);
  EXPECT_EQ(font->FileBytes().size(), 4096u);
}

}  // namespace
}  // namespace sysfonts_test
