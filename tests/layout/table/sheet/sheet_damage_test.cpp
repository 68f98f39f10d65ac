// Bad input through sheet mode: the damaged corpus files and seeded
// mutants, and pages built to be hostile: a hundred thousand tiny text
// runs, a form that draws itself, a zero-size media box, lines that would
// make more cells than a grid may have. Each gets a grid or a failed page
// in bounded time, never a crash.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "layout/model/layout_context.h"
#include "layout/pipeline/page_pipeline.h"
#include "layout/table/sheet/limits.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/layout/table/sheet/sheet_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using sheet_test::CSheetRun;

const char kHelvetica[] = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// Lays every page (at most `maxPages`) of a loaded document out in sheet
// mode of both kinds; a page either fails or has a grid whose lists agree
// with its size.
void LayOutPages(CEngineDocument& document, int maxPages) {
  for (uint32_t kind : {8u, 9u}) {
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context);
    context->OpenDocument(&document);
    context->SetOutputKind(kind);
    context->resolution = 24;
    const int pages = std::min(document.GetPageCount(), maxPages);
    for (int i = 0; i < pages; ++i) {
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      if (!page) continue;
      CLayoutPage layout;
      if (!layout.Load(page, context)) continue;
      ASSERT_TRUE(layout.sheetGrid);
      const CSheetGrid& grid = *layout.sheetGrid;
      EXPECT_LE(grid.rows * grid.columns, sheet_limits::kMaxSheetCells);
      EXPECT_EQ(grid.cells.size(), grid.rows);
      EXPECT_EQ(grid.rowHeights.size(), grid.rows);
      for (const auto& row : grid.cells) EXPECT_EQ(row.size(), grid.columns);
      for (const CSheetAnchor& a : grid.pictureAnchors) EXPECT_TRUE(a.row < grid.rows && a.column < grid.columns);
    }
  }
}

TEST(SheetDamage, DamagedCorpusFilesGiveGridsOrFailedPages) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    CEngineDocument document;
    if (model_test::LoadCorpus(document, name) != kEngineLoadSuccess) continue;
    LayOutPages(document, 3);
  }
}

TEST(SheetMutation, DamagedFirstPagesGiveGridsOrFailedPages) {
  vantrel::testing::ForEachCorpusMutant(8, 3, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    CEngineDocument document;
    if (model_test::LoadBytes(document, m.bytes, "user") != kEngineLoadSuccess) return;
    LayOutPages(document, 1);
  });
}

TEST(SheetHostile, AHundredThousandTinyTextRunsGiveAGridInBoundedTime) {
  std::string content;
  content.reserve(100000 * 40);
  for (int i = 0; i < 100000; ++i) {
    const int x = 20 + (i % 400) * 1.4;
    const int y = 20 + (i / 400) * 3;
    content += "BT /F1 1 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (a) Tj ET\n";
  }
  auto run = CSheetRun::FromBytes(layout_test::OnePagePdf(content, kHelvetica, "/MediaBox [0 0 612 792]"), 0);
  if (run->loaded) {
    ASSERT_TRUE(run->page.sheetGrid);
    EXPECT_LE(run->page.sheetGrid->rows * run->page.sheetGrid->columns, sheet_limits::kMaxSheetCells);
  }
}

TEST(SheetHostile, ASelfDrawingFormAndAZeroSizeMediaBoxGiveGrids) {
  // Object 5 is a form that draws itself.
  const std::string form = "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /X 5 0 R >> "
                           "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> /Length 40 >>\n"
                           "stream\nBT /F1 10 Tf 10 10 Td (x) Tj ET /X Do\nendstream";
  const std::string resources = "<< /XObject << /X 5 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                                "/BaseFont /Helvetica >> >> >>";
  for (const std::string& box : {std::string("/MediaBox [0 0 612 792]"), std::string("/MediaBox [0 0 0 0]")}) {
    SCOPED_TRACE(box);
    auto run = CSheetRun::FromBytes(
        layout_test::OnePagePdf("/X Do BT /F1 12 Tf 50 50 Td (text) Tj ET 0 0 m 100 100 l S", resources, box, {form}),
        0);
    EXPECT_TRUE(run->loaded);
    if (run->loaded) {
      EXPECT_TRUE(run->page.sheetGrid);
    }
  }
}

TEST(SheetHostile, LinesForMoreCellsThanAGridMayHaveFailAsOutOfMemory) {
  sheet_test::CSheetFixture fixture;
  auto builder = fixture.Builder();
  for (int i = 0; i <= 1024; ++i) {
    builder->rowLines.push_back({{}, static_cast<float>(i), kBoundary});
    builder->columnLines.push_back({{}, static_cast<float>(i), kBoundary});
  }
  EXPECT_THROW(builder->FillSheetGrid(), std::bad_alloc);
  // The page keeps the empty grid it was given.
  ASSERT_TRUE(fixture.page().sheetGrid);
  EXPECT_TRUE(fixture.page().sheetGrid->cells.empty());
}

}  // namespace
