// The unit rows of the six page writers, as the recording targets carry
// them: every exporter result in writer units rests on these.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/recording_layout_target.h"

namespace {

using export_test::CallLog;
using export_test::MakeRecordingLayoutTarget;

// Checks how each writer kind converts points, font sizes and colours, and which family and page
// limits it reports, then checks the text of the call log. The conversion tests build a new target
// per check through this helper, whose log nobody reads, so no state passes between them. The last
// test keeps its own log, because it reads back what the calls left there.
std::shared_ptr<ILayoutTarget> Target(uint32_t kind) {
  return MakeRecordingLayoutTarget(kind, std::make_shared<CallLog>());
}

TEST(LayoutTargetUnits, PointsToUnitsRoundsHalfAwayFromZero) {
  struct Case {
    uint32_t kind;
    float points;
    int32_t units;
  } cases[] = {
      {kLayoutTargetDocx, 0.5f, 10},      {kLayoutTargetDocx, -0.3f, -6},   {kLayoutTargetDocx, 0.0f, 0},
      {kLayoutTargetDocx, -0.0f, 0},      {kLayoutTargetDocx, 0.025f, 1},   {kLayoutTargetPptx, 12.0f, 152400},
      {kLayoutTargetPowerPoint97, 1.5f, 12}, {kLayoutTargetPages, 0.125f, 13}, {kLayoutTargetHwpx, -0.025f, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Target(c.kind)->PointsToUnits(c.points), c.units)
        << export_test::LayoutTargetKindName(c.kind) << " " << c.points;
  }
}

TEST(LayoutTargetUnits, FontSizesColoursAndTextUnits) {
  // 10.75 points is 21.5 half-points: Word97 drops the fraction, Docx goes up to 22.
  EXPECT_EQ(Target(kLayoutTargetWord97)->FontSizeToUnits(10.75f), 21);
  EXPECT_EQ(Target(kLayoutTargetDocx)->FontSizeToUnits(10.75f), 22);
  EXPECT_EQ(Target(kLayoutTargetPowerPoint97)->FontSizeToUnits(10.75f), 10);
  EXPECT_EQ(Target(kLayoutTargetPptx)->FontSizeToUnits(10.75f), 1075);

  // Full intensity differs by writer: 128 of 255 scales to 50196 of 100000 for Pptx, to 128 * 257
  // = 32896 for Docx, and stays 128 for Pages.
  EXPECT_EQ(Target(kLayoutTargetPptx)->ColorComponent(255), 100000u);
  EXPECT_EQ(Target(kLayoutTargetPptx)->ColorComponent(128), 50196u);
  EXPECT_EQ(Target(kLayoutTargetDocx)->ColorComponent(255), 65535u);
  EXPECT_EQ(Target(kLayoutTargetDocx)->ColorComponent(128), 32896u);
  EXPECT_EQ(Target(kLayoutTargetPages)->ColorComponent(128), 128u);

  // Text units are a scale of their own: 12 points is 1200 here for Pptx, but 152400 in
  // PointsToUnits.
  EXPECT_EQ(Target(kLayoutTargetPptx)->PointsToTextUnits(12.0f), 1200);
  EXPECT_EQ(Target(kLayoutTargetDocx)->PointsToTextUnits(12.0f), 240);
  EXPECT_EQ(Target(kLayoutTargetPptx)->TextUnitsPerPoint(), 100.0f);
  EXPECT_EQ(Target(kLayoutTargetWord97)->UnitsPerPoint(), 20.0f);
}

TEST(LayoutTargetUnits, KindsFamiliesAndPageLimits) {
  struct Case {
    uint32_t kind, family;
    int32_t max, min;
  } cases[] = {
      {kLayoutTargetDocx, 1, 31680, 144},  {kLayoutTargetWord97, 1, 31680, 144},
      {kLayoutTargetPptx, 2, 32256, 576},  {kLayoutTargetPowerPoint97, 2, 32256, 576},
      {kLayoutTargetPages, 3, 2829717, 100}, {kLayoutTargetHwpx, 0, 31680, 144},
  };
  for (const Case& c : cases) {
    auto target = Target(c.kind);
    EXPECT_EQ(target->GetKind(), c.kind);
    EXPECT_EQ(target->GetLayoutFamily(), c.family) << c.kind;
    EXPECT_EQ(target->GetMaxPageSize(), c.max) << c.kind;
    EXPECT_EQ(target->GetMinPageSize(), c.min) << c.kind;
  }
}

// Casting an out-of-range float or NaN to an integer is undefined in C++, so these results need
// explicit handling before the cast.
TEST(LayoutTargetUnits, HostileValuesSaturate) {
  auto docx = Target(kLayoutTargetDocx);
  EXPECT_EQ(docx->PointsToUnits(1e30f), INT32_MAX);
  EXPECT_EQ(docx->PointsToUnits(-1e30f), INT32_MIN);
  EXPECT_EQ(docx->PointsToUnits(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(RecordingTargets, EveryCallIsOneJsonLine) {
  auto log = std::make_shared<CallLog>();
  auto target = MakeRecordingLayoutTarget(kLayoutTargetDocx, log);
  auto page = target->StartPage();
  ASSERT_TRUE(page);
  page->SetPageSize({12240, 15840});
  // The key is interface, dot, method; the refused call is still logged, with a null result.
  log->AnswerNothing("ILayoutPage.AddPicture");
  EXPECT_FALSE(page->AddPicture());
  EXPECT_EQ(page->GetPageSize(), (LayoutPageSize{12240, 15840}));
  // StartPage's result 2 is the id under which the page's own calls appear. GetPageSize's line
  // carries no result.
  EXPECT_EQ(log->JsonLines(),
            "{\"id\":1,\"interface\":\"ILayoutTarget\",\"slot\":0,\"call\":\"StartPage\",\"args\":[],\"result\":2}\n"
            "{\"id\":2,\"interface\":\"ILayoutPage\",\"slot\":8,\"call\":\"SetPageSize\",\"args\":[12240,15840]}\n"
            "{\"id\":2,\"interface\":\"ILayoutPage\",\"slot\":17,\"call\":\"AddPicture\",\"args\":[],\"result\":null}\n"
            "{\"id\":2,\"interface\":\"ILayoutPage\",\"slot\":0,\"call\":\"GetPageSize\",\"args\":[]}\n");
}

}  // namespace
