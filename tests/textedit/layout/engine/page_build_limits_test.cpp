// The page build on hostile pages: crowded with rulings, many tiny
// objects, many lines, nested frames, degenerate boxes and damaged files.
// Each build ends, and two builds give the same model.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/page_build_fixture.h"

namespace textedit {
namespace {

// Members are destroyed in reverse order, so the model goes before the document and page it was
// created on. Keep `loaded` first.
struct MadeModel {
  std::unique_ptr<model_test::LoadedPage> loaded;
  std::shared_ptr<CTextEditPage> model;
};

MadeModel BuildContent(const std::string& content) {
  MadeModel m;
  m.loaded = model_test::LoadPage(model_test::OnePagePdf(content, model_test::kHelveticaResources));
  m.model = CTextEditPage::Create(m.loaded->document.get(), m.loaded->Platform(), 1);
  // An EXPECT because the ASSERT macros return without a value and cannot be used in a function
  // that returns one. A failed build is reported and the test carries on with the model.
  EXPECT_EQ(m.model->Build({}), 1);
  return m;
}

// `count` strokes 4 long on a 10 x 2 raster: none merges with another.
std::string Rulings(int count) {
  std::string content = "0.1 w ";
  char buffer[64];
  for (int i = 0; i < count; ++i) {
    // Sixty strokes to a row, filled from the bottom up. Stroke 61 is column 1, row 1, and runs
    // from (16, 6) to (20, 6). Neighbours in a row are 6 apart, and even 10001 strokes reach only
    // y = 336, well below the text the tests place at 700 and above.
    const int column = i % 60, row = i / 60;
    std::snprintf(buffer, sizeof buffer, "%d %d m %d %d l S\n", 6 + 10 * column, 4 + 2 * row, 10 + 10 * column,
                  4 + 2 * row);
    content += buffer;
  }
  return content;
}

TEST(HostilePageBuild, MoreThanTenThousandRulingsMakeAPageCrowded) {
  const std::string text = "BT /F1 10 Tf 72 760 Td (Above the rulings.) Tj ET\n";
  // The two sides of the limit: 10000 rulings are still an ordinary page, one more makes it
  // crowded.
  for (int count : {10000, 10001}) {
    auto m = BuildContent(text + Rulings(count));
    const auto& grids = m.model->GetGridAnalyzer();
    ASSERT_TRUE(grids);
    // Shows that no ruling was merged or dropped. Otherwise the page could miss the limit, and the
    // checks below would test another count than the one meant.
    ASSERT_EQ(grids->horizontalRulings.size() + grids->verticalRulings.size(), static_cast<size_t>(count));
    EXPECT_EQ(m.model->IsCrowded(), count > 10000) << count;
    // A crowded page gets no frame analyzer, while its text is still built, as the paragraph check
    // below shows for both counts.
    EXPECT_EQ(m.model->GetFrameAnalyzer() == nullptr, count > 10000) << count;
    // Built normally otherwise.
    const auto paragraphs = textedit_test::ModelParagraphs(*m.model);
    ASSERT_EQ(paragraphs.size(), 1u) << count;
    EXPECT_EQ(paragraphs[0], L"Above the rulings.");
  }
}

// A page of many one-character objects, each drawn on its own.
std::string TinyObjects(int count, int perLine) {
  std::string content;
  char buffer[96];
  for (int i = 0; i < count; ++i) {
    // Object 401 at 400 per line is the second of the second line: x = 6.5, y = 782.5, letter 'l'.
    // With 100000 objects there are 250 lines, the last at y = 162.5.
    std::snprintf(buffer, sizeof buffer, "BT /F1 2 Tf %.2f %.2f Td (%c) Tj ET\n", 5.0 + (i % perLine) * 1.5,
                  785.0 - (i / perLine) * 2.5, 'a' + i % 26);
    content += buffer;
  }
  return content;
}

size_t CountLines(const CTextEditPage& model) {
  size_t n = 0;
  for (const auto& d : model.GetDirections())
    for (const auto& b : d->blocks)
      for (const auto& p : b->paragraphs) n += p->lines.size();
  return n;
}

TEST(HostilePageBuild, TenToTheFiveOneCharacterObjects) {
  const std::string content = TinyObjects(100000, 400);
  auto first = BuildContent(content);
  auto second = BuildContent(content);
  // Without this, two empty models would compare equal and the test would pass on nothing.
  EXPECT_GT(CountLines(*first.model), 0u);
  EXPECT_EQ(textedit_test::ModelParagraphs(*first.model), textedit_test::ModelParagraphs(*second.model));
}

TEST(HostilePageBuild, TenThousandAndOneLinesInOneBlock) {
  // Lines of size 0.06 text 0.075 apart: more line items in one block
  // than the analysis' group limit, so it switches to its fallback stages.
  std::string content;
  char buffer[96];
  for (int i = 0; i < 10001; ++i) {
    // The distance is 1.25 times the font size, the last line lands at y = 30. Three decimals are
    // needed: rounded to two, the steps would alternate between 0.07 and 0.08.
    std::snprintf(buffer, sizeof buffer, "BT /F1 0.06 Tf 10 %.3f Td (l%d) Tj ET\n", 780.0 - i * 0.075, i % 10);
    content += buffer;
  }
  auto first = BuildContent(content);
  auto second = BuildContent(content);
  // An exact count, so the fallback may neither lose a line nor join two.
  EXPECT_EQ(CountLines(*first.model), 10001u);
  EXPECT_EQ(textedit_test::ModelParagraphs(*first.model), textedit_test::ModelParagraphs(*second.model));
}

TEST(HostilePageBuild, FourThousandFreeRulingsAmongText) {
  std::string content = Rulings(4000);
  content += "BT /F1 10 Tf 20 700 Td (Text among rulings, one line.) Tj 0 -12 Td (And a second line.) Tj ET\n";
  auto first = BuildContent(content);
  auto second = BuildContent(content);
  // 4000 is under the limit of 10000, so this page takes the ordinary path with its rulings and
  // not the crowded one.
  EXPECT_FALSE(first.model->IsCrowded());
  EXPECT_FALSE(textedit_test::ModelParagraphs(*first.model).empty());
  EXPECT_EQ(textedit_test::ModelParagraphs(*first.model), textedit_test::ModelParagraphs(*second.model));
}

TEST(HostilePageBuild, TenThousandNestedFrames) {
  // Squares around one point, each 0.03 larger than the one inside it.
  std::string content = "0.01 w ";
  char buffer[128];
  for (int i = 0; i < 10000; ++i) {
    // Half the side. The first square is 40 wide from (280, 380) and holds the text; the last has
    // h = 319.97 and reaches past x = 0 on the left. Strokes of 0.01 at steps of 0.03 leave a gap
    // between neighbours, so the outlines stay apart.
    const double h = 20 + i * 0.03;
    std::snprintf(buffer, sizeof buffer, "%.3f %.3f %.3f %.3f re S\n", 300 - h, 400 - h, 2 * h, 2 * h);
    content += buffer;
  }
  content += "BT /F1 10 Tf 290 398 Td (Inside.) Tj ET\n";
  auto first = BuildContent(content);
  auto second = BuildContent(content);
  EXPECT_EQ(textedit_test::ModelParagraphs(*first.model), textedit_test::ModelParagraphs(*second.model));
}

TEST(HostilePageBuild, DegenerateAndNonFiniteGeometry) {
  // Zero size, a singular matrix, a scale whose product with the font size (1e39) exceeds a float,
  // zero horizontal scaling, positions near the float limit and a huge character spacing. What
  // text survives is left open: the test asks only that both builds finish and agree.
  const char* contents[] = {
      "BT /F1 0 Tf 100 700 Td (zero size) Tj ET BT /F1 10 Tf 100 680 Td (normal) Tj ET",
      "BT /F1 10 Tf 0 0 0 0 100 700 Tm (singular matrix) Tj ET BT /F1 10 Tf 100 680 Td (normal) Tj ET",
      "BT /F1 10 Tf 1e38 0 0 1e38 100 700 Tm (huge) Tj ET BT /F1 10 Tf 100 680 Td (normal) Tj ET",
      "BT /F1 10 Tf 100 700 Td 0 Tz (no width) Tj ET",
      "BT /F1 10 Tf 3.4e38 3.4e38 Td (far) Tj -3.4e38 -3.4e38 Td (back) Tj ET",
      "BT /F1 10 Tf 100 700 Td 1e30 Tc (spread) Tj ET",
  };
  for (const char* content : contents) {
    auto first = BuildContent(content);
    auto second = BuildContent(content);
    EXPECT_EQ(textedit_test::ModelParagraphs(*first.model), textedit_test::ModelParagraphs(*second.model)) << content;
  }
}

TEST(HostilePageBuild, DamagedCorpusFilesThatParse) {
  for (const std::string& name : model_test::AllCorpusFiles()) {
    // With a start position of 0, `rfind` can match only at the beginning, so this is a prefix
    // test.
    if (name.rfind("dmg-", 0) != 0) continue;
    for (int page = 0; page < 3; ++page) {
      auto first = textedit_test::BuildCorpusPage(name, page);
      // No model for a page ends the file's loop, so files with fewer than three pages, or ones
      // that do not load, are passed over without a failure.
      if (!first.model) break;
      auto second = textedit_test::BuildCorpusPage(name, page);
      EXPECT_EQ(textedit_test::ModelParagraphs(*first.model), textedit_test::ModelParagraphs(*second.model)) << name;
    }
  }
}

}  // namespace
}  // namespace textedit
