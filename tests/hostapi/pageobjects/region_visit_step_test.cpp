// The region-visit step of a page: which objects the visitor meets (by
// kind, overlap with touching edges, inside forms), a visitor that removes
// what it is given and the step's Undo and Redo, a visitor that stops, and
// a step without a visitor.

#include "hostapi/pageobjects/region_visit_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_region_visitor.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace {

using namespace pageobj_test;

// Records each visit as "kind@left"; removes text objects when asked and
// answers false at the visit numbered `stopAt` (from 1).
class CRecordingVisitor final : public CPdfRefCounted<IPdfRegionVisitor> {
 public:
  std::vector<std::string> visits;
  bool removeText = false;
  size_t stopAt = 0;
  std::vector<float> fill;

  bool VisitImage(const PdfRect&, IPdfColor* color, IPdfPageObjectMain* object) override {
    if (color) {
      fill.assign(3, 0.0f);
      color->GetComponents(fill.data());
    }
    return Record("image", object);
  }
  bool VisitPath(const PdfRect&, IPdfPageObjectMain* object) override { return Record("path", object); }
  bool VisitText(const PdfRect&, IPdfPageObjectList* list, IPdfPageObjectRef* position) override {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    const bool goOn = Record("text", object.Get());
    if (removeText) PdfRef<IPdfPageObjectRef>(list->Remove(position));
    return goOn;
  }
  bool VisitShading(const PdfRect&, IPdfPageObjectList*, IPdfPageObjectRef* position) override {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    return Record("shading", object.Get());
  }

 private:
  bool Record(const char* kind, IPdfPageObjectMain* object) {
    const int left = object ? static_cast<int>(object->GetBBox().left + 0.5f) : -1;
    visits.push_back(std::string(kind) + "@" + std::to_string(left));
    return stopAt == 0 || visits.size() < stopAt;
  }
};

// Three squares at x 10, 100 and 200 and a text at x 300 between them.
const char kContent[] =
    "10 10 50 50 re f BT /F1 12 Tf 100 20 Td (Hi) Tj ET 200 10 50 50 re f "
    "BT /F1 12 Tf 300 20 Td (Yo) Tj ET";

PdfRef<IPdfEditStep> RegionStep(IPdfPages* pages, PdfRect region, IPdfUnknown* visitor) {
  PdfRef<IPdfPage> page(pages->GetPage(0));
  if (!page || !page->ParseContent()) return PdfRef<IPdfEditStep>();
  return PdfRef<IPdfEditStep>(static_cast<IPdfEditStep*>(
      page->CreateRegion(region.left, region.right, region.bottom, region.top, visitor)));
}

int32_t CountOf(IPdfPages* pages) { return ListOf(pages, 0)->GetCount(); }

TEST(RegionVisitStep, VisitsOverlappingObjectsByKindAndTouchingEdgesCount) {
  Loaded doc = LoadBytes(OnePage(kContent));
  PdfRef<CRecordingVisitor> visitor(new CRecordingVisitor);
  // From x 60 (the first square's right edge) to 250 (the third's).
  PdfRef<IPdfEditStep> step = RegionStep(doc.pages.Get(), PdfRect{60, 250, 0, 400}, visitor.Get());
  ASSERT_TRUE(step);
  EXPECT_TRUE(visitor->visits.empty());  // nothing runs before Redo
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(visitor->visits, (std::vector<std::string>{"path@10", "text@100", "path@200"}));
}

TEST(RegionVisitStep, RemovalsAreUndoneAndRedone) {
  Loaded doc = LoadBytes(OnePage(kContent));
  const int32_t before = CountOf(doc.pages.Get());
  PdfRef<CRecordingVisitor> visitor(new CRecordingVisitor);
  visitor->removeText = true;
  // A reversed rectangle means the same region: the whole page.
  PdfRef<IPdfEditStep> step = RegionStep(doc.pages.Get(), PdfRect{400, 0, 400, 0}, visitor.Get());
  ASSERT_TRUE(step);
  ASSERT_TRUE(step->Redo(nullptr));
  // Both texts removed, and the walk went on past each removal.
  EXPECT_EQ(visitor->visits, (std::vector<std::string>{"path@10", "text@100", "path@200", "text@300"}));
  EXPECT_EQ(CountOf(doc.pages.Get()), before - 2);
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(CountOf(doc.pages.Get()), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(CountOf(doc.pages.Get()), before - 2);
  EXPECT_EQ(visitor->visits.size(), 4u);  // Redo replays, it does not visit again
}

TEST(RegionVisitStep, AVisitorThatStopsLeavesThePageAsItWas) {
  Loaded doc = LoadBytes(OnePage(kContent));
  const int32_t before = CountOf(doc.pages.Get());
  PdfRef<CRecordingVisitor> visitor(new CRecordingVisitor);
  visitor->removeText = true;
  visitor->stopAt = 2;
  PdfRef<IPdfEditStep> step = RegionStep(doc.pages.Get(), PdfRect{0, 400, 0, 400}, visitor.Get());
  ASSERT_TRUE(step);
  EXPECT_FALSE(step->Redo(nullptr));
  EXPECT_EQ(visitor->visits, (std::vector<std::string>{"path@10", "text@100"}));
  EXPECT_EQ(CountOf(doc.pages.Get()), before);
}

TEST(RegionVisitStep, FormsAreEnteredAndANullVisitorChangesNothing) {
  Loaded doc = LoadBytes(OnePageWithForm("q 1 0 0 1 0 0 cm /Fm1 Do Q", "5 5 20 20 re f 70 70 20 20 re f"));
  PdfRef<CRecordingVisitor> visitor(new CRecordingVisitor);
  PdfRef<IPdfEditStep> step = RegionStep(doc.pages.Get(), PdfRect{0, 30, 0, 30}, visitor.Get());
  ASSERT_TRUE(step);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(visitor->visits, (std::vector<std::string>{"path@5"}));

  const int32_t before = CountOf(doc.pages.Get());
  PdfRef<IPdfEditStep> idle = RegionStep(doc.pages.Get(), PdfRect{0, 400, 0, 400}, nullptr);
  ASSERT_TRUE(idle);
  EXPECT_TRUE(idle->Redo(nullptr));
  EXPECT_TRUE(idle->Undo(nullptr));
  EXPECT_EQ(CountOf(doc.pages.Get()), before);
}

}  // namespace
