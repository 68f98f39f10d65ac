// Frame regions of corpus pages analysed as the text-editing engine does
// (grid analysis with flags 0x14, then the frame analysis): the filled
// boxes outside the grids, against mutool trace's fills, and the free
// rulings of a table drawn with rules only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layout/table/regions/page_frame_analyzer.h"
#include "tests/layout/table/grid/grid_test_support.h"
#include "tests/platform/pdf/page/mutool_trace.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

TEST(FrameRegionsCorpus, TheTablesPageGivesItsThreeFilledBoxesAndNoRuledFrame) {
  auto page = gridtest::CGridPage::FromCorpus("rl-tables.pdf", 0);
  ASSERT_TRUE(page->ok());
  std::unique_ptr<CPageGridAnalyzer> grid = page->Analyze(0x14);
  CPageFrameAnalyzer frames(*grid);
  EXPECT_EQ(frames.Run(0x14), 0);

  // mutool's fills (two shaded bands of the 10 x 6 table, the yellow cell
  // of the spanned one), in page space.
  const std::string path = vantrel::testing::CorpusPath("rl-tables.pdf");
  const auto trace = pagetest::ParseMutoolTrace(vantrel::testing::RunTool({"mutool", "trace", path, "1"}).output);
  ASSERT_EQ(trace.size(), 1u);
  const float height = 841.89f;
  std::vector<CPdfiumRect> fills;
  for (const pagetest::TraceCall& call : trace[0].calls) {
    if (call.name != "fill_path") continue;
    const CPdfiumRect d = call.DeviceBox();
    fills.push_back(CPdfiumRect::FromLRBT(d.left, d.right, height - d.top, height - d.bottom));
  }
  ASSERT_EQ(fills.size(), 3u);
  ASSERT_EQ(frames.regions.size(), 3u);
  for (const auto& region : frames.regions) {
    const CPdfiumRect r = region->GetRect();
    const bool matched = std::any_of(fills.begin(), fills.end(), [&](const CPdfiumRect& f) {
      return std::fabs(f.left - r.left) < 0.5f && std::fabs(f.right - r.right) < 0.5f &&
             std::fabs(f.bottom - r.bottom) < 0.5f && std::fabs(f.top - r.top) < 0.5f;
    });
    EXPECT_TRUE(matched) << r.left << " " << r.right << " " << r.bottom << " " << r.top;
  }
  // The rules-only table's rulings are free and stay so: no region owns a
  // ruling, so none came from a ruled frame.
  EXPECT_FALSE(frames.horizontalRulings.empty());
  for (int32_t owner : frames.horizontalOwner) EXPECT_EQ(owner, -1);
  for (int32_t owner : frames.verticalOwner) EXPECT_EQ(owner, -1);
}

}  // namespace
