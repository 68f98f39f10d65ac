// Damaged files through the text-editing engine's analysis of a page: a
// grid analysis with flags 0x14, then the frame regions. Every page gives
// a result whose owner marks point at regions, without a crash.

#include <gtest/gtest.h>

#include "layout/table/regions/page_frame_analyzer.h"
#include "tests/layout/table/grid/grid_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

void AnalysePages(const std::vector<uint8_t>& bytes) {
  for (int index = 0; index < 2; ++index) {
    gridtest::CGridPage page(bytes, index);
    if (!page.ok()) return;
    std::unique_ptr<CPageGridAnalyzer> grid = page.Analyze(0x14);
    CPageFrameAnalyzer frames(*grid);
    if (frames.Run(0x14) != 0) {
      EXPECT_TRUE(frames.regions.empty());
      continue;
    }
    EXPECT_EQ(frames.horizontalOwner.size(), frames.horizontalRulings.size());
    EXPECT_EQ(frames.verticalOwner.size(), frames.verticalRulings.size());
    const int32_t count = static_cast<int32_t>(frames.regions.size());
    for (int32_t owner : frames.horizontalOwner) EXPECT_TRUE(owner >= -1 && owner < count);
    for (int32_t owner : frames.verticalOwner) EXPECT_TRUE(owner >= -1 && owner < count);
  }
}

TEST(FrameRegionsDamage, DamagedCorpusFilesGiveRegionsOrNone) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    AnalysePages(vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name)));
  }
}

TEST(FrameRegionsMutation, DamagedPagesGiveRegionsOrNone) {
  vantrel::testing::ForEachCorpusMutant(12, 4, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    AnalysePages(m.bytes);
  });
}

}  // namespace
