// Line measuring against the sums of the fonts' own advance widths.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/sysfonts/font_lookup.h"
#include "platform/sysfonts/measure_line.h"
#include "tests/platform/sysfonts/pinned_fonts.h"

namespace sysfonts_test {
namespace {

std::vector<uint32_t> CodePoints(std::wstring_view text) {
  std::vector<uint32_t> points(text.begin(), text.end());
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

// Vertical metrics of a face in font units: ascender, -descender, gap.
struct Vertical {
  double ascent, descent, gap;
};

Vertical VerticalOf(const FontFacts& facts) {
  if (facts.Has("hhea")) return {facts.Number("hhea", 0), -facts.Number("hhea", 1), facts.Number("hhea", 2)};
  double yMin = facts.Number("bbox", 1), yMax = facts.Number("bbox", 3), upem = facts.Number("upem");
  return {yMax, -yMin, std::max(0.0, 1.2 * upem - (yMax - yMin))};
}

TEST(MeasureLine, WidthIsTheAdvanceSumWithTheKernOfEveryCharacter) {
  const struct {
    const char* file;
    const char* postScriptName;
    double size;
    std::wstring text;
  } cases[] = {
      {"DejaVuSans.ttf", "DejaVuSans", 12, L"Hello, World"},
      {"LiberationSerif-Italic.ttf", "LiberationSerif-Italic", 10.5, L"Vantrel \u00e9t\u00e9"},
      {"NimbusSans-Regular.otf", "NimbusSans-Regular", 1000, L"AVAV kerning"},
      {"C059-Roman.t1", "C059-Roman", 9, L"Type One"},
      {"uming.ttc", "UMingTW", 24, L"\u4e2d\u6587 ok"},
      {"Inter.var.ttf", "Inter", 11, L"Inter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.postScriptName);
    std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName(c.postScriptName, c.size);
    ASSERT_NE(font, nullptr);
    FontFacts facts = FontFacts::Read(PinnedPath(c.file), font->FaceIndex(), CodePoints(c.text));
    double scale = c.size / facts.Number("upem");
    double width = 0;
    for (wchar_t ch : c.text) width += facts.GlyphOf(static_cast<uint32_t>(ch)).advance * scale - c.size * 0.001;
    Vertical v = VerticalOf(facts);

    sysfonts::LineMetrics line = sysfonts::MeasureLine(*font, c.text);
    EXPECT_NEAR(line.width, width, 1e-9 * c.size);
    EXPECT_NEAR(line.ascent, v.ascent * scale, 1e-9 * c.size);
    EXPECT_NEAR(line.descent, v.descent * scale, 1e-9 * c.size);
    EXPECT_NEAR(line.leading, v.gap * scale, 1e-9 * c.size);
    EXPECT_NEAR(line.Height(), (v.ascent + v.descent + v.gap) * scale, 1e-9 * c.size);
  }
}

TEST(MeasureLine, MissingCharactersComeFromTheFallbackThatHasThem) {
  InstallPinnedSubset({"DejaVuSans.ttf", "DroidSansFallbackFull.ttf"});
  const double size = 10;
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName("DejaVuSans", size);
  ASSERT_NE(font, nullptr);
  FontFacts latin = FontFacts::Read(PinnedPath("DejaVuSans.ttf"), 0, {'A', 'B', 0x4E2D, 0x10FFFD});
  FontFacts cjk = FontFacts::Read(PinnedPath("DroidSansFallbackFull.ttf"), 0, {0x4E2D});
  double latinScale = size / latin.Number("upem"), cjkScale = size / cjk.Number("upem");
  Vertical lv = VerticalOf(latin), cv = VerticalOf(cjk);
  ASSERT_EQ(latin.GlyphOf(0x4E2D).glyph, 0u);
  ASSERT_NE(cjk.GlyphOf(0x4E2D).glyph, 0u);

  sysfonts::LineMetrics mixed = sysfonts::MeasureLine(*font, L"A\u4e2dB");
  double expected = (latin.GlyphOf('A').advance + latin.GlyphOf('B').advance) * latinScale +
                    cjk.GlyphOf(0x4E2D).advance * cjkScale - 3 * size * 0.001;
  EXPECT_NEAR(mixed.width, expected, 1e-9);
  EXPECT_NEAR(mixed.ascent, std::max(lv.ascent * latinScale, cv.ascent * cjkScale), 1e-9);
  EXPECT_NEAR(mixed.descent, std::max(lv.descent * latinScale, cv.descent * cjkScale), 1e-9);

  // Only the fonts used count towards the height.
  sysfonts::LineMetrics onlyCjk = sysfonts::MeasureLine(*font, L"\u4e2d");
  EXPECT_NEAR(onlyCjk.Height(), (cv.ascent + cv.descent + cv.gap) * cjkScale, 1e-9);

  // A character no font has takes the font's missing glyph.
  sysfonts::LineMetrics none = sysfonts::MeasureLine(*font, L"\U0010FFFD");
  EXPECT_NEAR(none.width, latin.GlyphOf(0x10FFFD).advance * latinScale - size * 0.001, 1e-9);
  EXPECT_NEAR(none.Height(), (lv.ascent + lv.descent + lv.gap) * latinScale, 1e-9);
  InstallPinnedFonts();
}

TEST(MeasureLine, TheDefaultFallbackMeasuresInTheHelveticaStandIn) {
  std::shared_ptr<sysfonts::Font> unknown = sysfonts::FontByName("Lucida Grande", 13, sysfonts::Fallback::Default);
  std::shared_ptr<sysfonts::Font> helvetica = sysfonts::FontByName("NimbusSans-Regular", 13);
  ASSERT_NE(unknown, nullptr);
  ASSERT_NE(helvetica, nullptr);
  EXPECT_DOUBLE_EQ(sysfonts::MeasureLine(*unknown, L"Quartz").width,
                   sysfonts::MeasureLine(*helvetica, L"Quartz").width);
}

TEST(MeasureLine, EmptyOrInvalidTextMeasuresNothing) {
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName("DejaVuSans", 12);
  ASSERT_NE(font, nullptr);
  for (std::wstring text : {std::wstring(), std::wstring(L"ab") + wchar_t(0xD800), std::wstring(1, wchar_t(0x110000)),
                            std::wstring(1, static_cast<wchar_t>(-1))}) {
    sysfonts::LineMetrics line = sysfonts::MeasureLine(*font, text);
    EXPECT_EQ(line.width, 0);
    EXPECT_EQ(line.Height(), 0);
  }
}

TEST(MeasureLine, OneFontMeasuresTheSameOnManyThreads) {
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName("UMingCN", 12);
  ASSERT_NE(font, nullptr);
  const std::wstring text = L"Mixed \u4e2d\u6587 and \u0416 text \U0001F600";
  const double expected = sysfonts::MeasureLine(*font, text).width;
  std::vector<std::thread> threads;
  std::vector<int> mismatches(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        std::shared_ptr<sysfonts::Font> copy = font->CopyWithSize(12);
        if (sysfonts::MeasureLine(*copy, text).width != expected) ++mismatches[t];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int m : mismatches) EXPECT_EQ(m, 0);
}

// Threads that measure in a face nobody opened before, all at once, open it
// once between them and measure what one thread measures afterwards.
TEST(MeasureLine, AFaceFirstMeasuredOnManyThreadsAtOnceMeasuresAsOnOne) {
  std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName("DejaVu Sans Mono", 11);
  ASSERT_NE(font, nullptr);
  const std::wstring text = L"Quoted \u201cwords\u201d \u2014 and \u00e9t\u00e9, \u0416\u0436";
  std::atomic<bool> go{false};
  std::vector<std::vector<double>> widths(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) {
      }
      for (int i = 0; i < 100; ++i) widths[t].push_back(sysfonts::MeasureLine(*font, text).width);
    });
  }
  go = true;
  for (std::thread& t : threads) t.join();
  const double expected = sysfonts::MeasureLine(*font, text).width;
  EXPECT_GT(expected, 0);
  for (const std::vector<double>& measured : widths) {
    EXPECT_EQ(std::count(measured.begin(), measured.end(), expected), 100);
  }
}

}  // namespace
}  // namespace sysfonts_test
