// Seeded damage through the page model: every page of every mutant that
// loads is laid out without a context, its frame matrices are built from
// the page box, and each path object goes through the path tests and the
// walkers; the page ends unparsed. VANTREL_MUTANTS raises the counts for
// the sanitizer runs.

#include <gtest/gtest.h>

#include <cmath>

#include "layout/model/frame_rotation.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/path_walk.h"
#include "layout/model/text_frame.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"

namespace {

// The page's paths through every path test; the walked points are summed
// so that the walks cannot be skipped.
void ExercisePaths(const CLayoutPage& layout) {
  const CPdfiumPage* platform = layout.GetEnginePage()->GetPlatformPage();
  if (!platform) return;
  double sum = 0;
  auto add = [&](float x, float y) { sum += x + y; };
  for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object || !object->IsPath()) continue;
    CPathElement element(object->AsPath(), layout.GetPageToDevice());
    (void)IsLineSegmentPath(element);
    (void)IsRectanglePath(element);
    const std::vector<float>& dashes = object->graphState.GetDashArray();
    (void)ClassifyDashPattern(dashes.data(), dashes.size());
    WalkPathElement(
        element, add, add, [&](float, float, float, float, float x, float y) { add(x, y); }, [] {},
        CPdfiumMatrix());
    (void)element.GetFillAlpha();
  }
  (void)std::isfinite(sum);
}

TEST(Mutation, DamagedPagesLayOutToAResult) {
  vantrel::testing::ForEachCorpusMutant(24, 6, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    CEngineDocument document;
    if (model_test::LoadBytes(document, m.bytes, "user") != kEngineLoadSuccess) return;
    const int pages = std::min(document.GetPageCount(), 4);
    for (int i = 0; i < pages; ++i) {
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      if (!page) continue;
      const bool parsed = page->IsContentParsed();
      {
        CLayoutPage layout;
        ASSERT_TRUE(layout.Load(page, nullptr));
        CPdfiumRect box = layout.GetPageSize();
        (void)layout.PageToDeviceRect(box);
        (void)layout.DeviceToPageRect(box);
        for (uint32_t direction = 0; direction < 5; ++direction) {
          CTextFrame frame;
          frame.direction = direction;
          (void)frame.GetRotationMatrix(layout);
          (void)GetFrameRotationOnPage(frame, layout);
        }
        ExercisePaths(layout);
        (void)layout.EnsureObjectHolder();
      }
      EXPECT_EQ(page->IsContentParsed(), parsed);
    }
  });
}

}  // namespace
