// The system-font source of the PDF platform: the names it lists, how it
// maps requests (standard names, installed names, fixed pitch, CJK
// charsets), and the data, name and face index of its fonts.

#include <gtest/gtest.h>

#include <algorithm>

#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system/mac_system_font_info.h"
#include "platform/pdf/font/pdfium_font_mapper.h"
#include "platform/sysfonts/font.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/test_paths.h"

namespace {

using sysfonts_test::PinnedPath;

// The installed face and the macOS name a handle stands for.
struct Mapped {
  std::string face;
  std::string standsFor;
};

class SystemFontInfo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(source_.EnumFontList(&mapper_)); }

  // The font the source answers, given back at once.
  Mapped Map(int32_t weight, int32_t charset, int32_t pitchFamily, const char* face, int32_t* exact = nullptr) {
    int32_t ignored = 0;
    void* font = source_.MapFont(weight, false, charset, pitchFamily, face, exact ? exact : &ignored);
    return Take(font);
  }
  Mapped Take(void* font) {
    if (!font) return {"(none)", ""};
    CPdfiumByteString name;
    EXPECT_TRUE(source_.GetFaceName(font, &name));
    // The handle's font tells which macOS face it stands in for.
    const sysfonts::StandInNames* standIn = (*static_cast<CTFontRef*>(font))->StandsInFor();
    Mapped mapped{name.ToStdString(), standIn ? standIn->postScriptName : ""};
    source_.DeleteFont(font);
    return mapped;
  }

  CPdfiumFontMapper mapper_{nullptr};
  CMacSystemFontInfo source_;
};

TEST_F(SystemFontInfo, ListsEveryPostScriptNameOnce) {
  const std::vector<CPdfiumByteString>& names = mapper_.GetInstalledFonts();
  auto has = [&](const char* name) {
    return std::find(names.begin(), names.end(), CPdfiumByteString(name)) != names.end();
  };
  EXPECT_TRUE(has("DejaVuSans"));
  EXPECT_TRUE(has("UMingTW"));
  EXPECT_TRUE(has("Helvetica-Bold"));
  EXPECT_TRUE(has("STSong"));
  EXPECT_FALSE(has("Geneva"));
  CMacSystemFontInfo unbound;
  EXPECT_TRUE(unbound.EnumFontList(nullptr));
}

TEST_F(SystemFontInfo, MapsRequestsAsTheTableSays) {
  int32_t exact = 0;
  // A standard name is asked for as its Windows family; that name is no
  // installed PostScript name, so charset 0 answers nothing.
  EXPECT_EQ(Map(400, 0, 0, "Helvetica-Bold", &exact).face, "(none)");
  EXPECT_EQ(exact, 1);
  // Once "Arial Bold" counts as installed, the font is the one asked for by
  // its own name, not the substitute.
  mapper_.AddInstalledFont(CPdfiumByteString("Arial Bold"), 0);
  exact = 0;
  Mapped helvetica = Map(400, 0, 0, "Helvetica-Bold", &exact);
  EXPECT_EQ(helvetica.face, "NimbusSans-Bold");
  EXPECT_EQ(helvetica.standsFor, "Helvetica-Bold");
  EXPECT_EQ(exact, 1);

  exact = 0;
  EXPECT_EQ(Map(400, 0, 0, "DejaVuSans", &exact).face, "DejaVuSans");
  EXPECT_EQ(exact, 0);
  EXPECT_EQ(Map(400, 0, 1, "Geneva").face, "LiberationMono");  // Courier New
  EXPECT_EQ(Map(400, 0, 0, "Geneva").face, "(none)");
  EXPECT_EQ(Map(400, 2, 1, "Geneva").face, "(none)");

  const struct {
    int32_t weight, charset, pitchFamily;
    const char* face;
    const char* standsFor;
  } cjk[] = {
      {400, 128, 0, "MS-Gothic-Foo", "HiraginoSans-W6"}, {400, 128, 0, "Mincho", "HiraMinProN-W6"},
      {700, 128, 0, "Mincho", "HiraginoSans-W6"},        {700, 128, 0x10, "Mincho", "HiraMinProN-W6"},
      {400, 129, 0, "Gulim", "AppleMyungjo"},            {400, 134, 0, "SimHei", "STSong"},
      {400, 136, 0, "PMingLiU", "LiSongPro"},
  };
  for (const auto& c : cjk) {
    EXPECT_EQ(Map(c.weight, c.charset, c.pitchFamily, c.face).standsFor, c.standsFor) << c.face << " " << c.charset;
  }
  EXPECT_EQ(Map(400, 134, 0, "SimHei").face, "UMingCN");
  EXPECT_EQ(Map(400, 130, 0, "Geneva").face, "(none)");  // charset 130 keeps the name
}

TEST_F(SystemFontInfo, BeforeAnyEnumerationNoNameCountsAsInstalled) {
  CMacSystemFontInfo fresh;
  int32_t exact = 0;
  EXPECT_EQ(fresh.MapFont(400, false, 0, 0, "DejaVuSans", &exact), nullptr);
  void* font = fresh.MapFont(400, false, 134, 0, "DejaVuSans", &exact);
  EXPECT_NE(font, nullptr);
  fresh.DeleteFont(font);
}

TEST_F(SystemFontInfo, DataNamesAndFaceIndices) {
  void* font = source_.GetFont("DejaVuSans");
  ASSERT_NE(font, nullptr);
  std::vector<uint8_t> file = vantrel::testing::ReadFileBytes(PinnedPath("DejaVuSans.ttf"));
  const uint32_t size = source_.GetFontData(font, 0, nullptr, 0);
  EXPECT_EQ(size, file.size());
  std::vector<uint8_t> small(10, 0xAB);
  EXPECT_EQ(source_.GetFontData(font, 0, small.data(), 10), size);
  EXPECT_EQ(small, std::vector<uint8_t>(10, 0xAB));  // too small: nothing written
  std::vector<uint8_t> bytes(size);
  EXPECT_EQ(source_.GetFontData(font, 0, bytes.data(), size), size);
  EXPECT_EQ(bytes, file);
  EXPECT_EQ(source_.GetFontData(font, 0x68656164, nullptr, 0), 54u);  // 'head'
  EXPECT_EQ(source_.GetFontData(font, 0x43464620, nullptr, 0), 0u);   // no 'CFF '
  int32_t charset = 77;
  EXPECT_TRUE(source_.GetFontCharset(font, &charset));
  EXPECT_EQ(charset, 77);
  EXPECT_EQ(source_.GetFaceIndex(font), 0);
  source_.DeleteFont(font);

  const struct {
    const char* name;
    int32_t index;
  } indices[] = {{"UMingTW", 2}, {"UMingCN", 0}, {"LiSongPro", 2}, {"Inter_700wght", 0}, {"NimbusSans-Regular", 0}};
  for (const auto& c : indices) {
    void* f = source_.GetFont(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(source_.GetFaceIndex(f), c.index) << c.name;
    source_.DeleteFont(f);
  }
  EXPECT_EQ(source_.GetFont("Geneva"), nullptr);
  EXPECT_EQ(source_.GetFont(nullptr), nullptr);
  EXPECT_EQ(source_.GetFontData(nullptr, 0, nullptr, 0), 0u);
  EXPECT_EQ(source_.GetFaceIndex(nullptr), 0);
}

}  // namespace
