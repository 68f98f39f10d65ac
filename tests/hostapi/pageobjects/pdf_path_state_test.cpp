// Paths, graph states and text states between host and page objects: the
// states of rl-graphics' paths as mutool trace shows them, host paths and
// graph states accepted (and hostile ones refused), clip path placement,
// text modes both ways.

#include <gtest/gtest.h>

#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_graph_state.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_text_state.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_graph_state.h"
#include "hostapi/pageobjects/pdf_path.h"
#include "hostapi/pageobjects/pdf_text_state.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace {

using namespace pageobj_test;

// A host path of points (x, 0), x = 1, 2, ..., the first a move.
class HostPath final : public CPdfRefCounted<IPdfPath> {
 public:
  // With the default badFlagAt of -1 no real index matches, so all flags are valid.
  HostPath(float first, int32_t count, int32_t badFlagAt = -1)
      : first_(first), count_(count), badFlagAt_(badFlagAt) {}
  int32_t GetPointCount() override { return count_; }
  // Points are computed on demand and not stored, so a path can claim a huge count without using
  // memory. HostPath(10, 3) yields x = 10, 11, 12.
  PdfPoint GetPoint(int64_t index) override { return PdfPoint{first_ + static_cast<float>(index), 0}; }
  int32_t GetPointFlag(int64_t index) override {
    if (index == badFlagAt_) return 9;
    return index == 0 ? kPdfPathPointMoveTo : kPdfPathPointLineTo;
  }
  // Clone, GetBoundingBox and Transform give nothing useful, so code that takes over a host path
  // has to work from the count, the points and the flags alone.
  IPdfPath* Clone() override { return nullptr; }
  PdfRect GetBoundingBox(IPdfGraphState*) override { return PdfRect{}; }
  bool Transform(const PdfMatrix&) override { return false; }

 private:
  float first_;
  int32_t count_;
  int32_t badFlagAt_;
};

// A host state whose count and array are set independently, so that they can contradict each
// other. The other values all differ from one another, so a mix-up of two fields in the copy would
// show. The dash array is borrowed and has to outlive the object.
class HostGraphState final : public CPdfRefCounted<IPdfGraphState> {
 public:
  HostGraphState(int32_t count, const float* dashes) : count_(count), dashes_(dashes) {}
  int32_t GetDashCount() override { return count_; }
  const float* GetDashArray() override { return dashes_; }
  float GetDashPhase() override { return 1.5f; }
  int32_t GetLineCap() override { return 1; }
  int32_t GetLineJoin() override { return 2; }
  float GetLineWidth() override { return 3.0f; }
  float GetMiterLimit() override { return 4.0f; }

 private:
  int32_t count_;
  const float* dashes_;
};

// A host text state without a font and with a matrix that both scales and moves. The move by (50,
// 60) is there to show that the conversion drops it.
class HostTextState final : public CPdfRefCounted<IPdfTextState> {
 public:
  explicit HostTextState(int32_t mode) : mode_(mode) {}
  float GetCharSpacing() override { return 0.5f; }
  IPdfFontObject* GetFont() override { return nullptr; }
  float GetFontSize() override { return 12.0f; }
  int32_t GetTextMode() override { return mode_; }
  PdfMatrix GetTextMatrix() override { return PdfMatrix{2, 0, 0, 2, 50, 60}; }
  float GetWordSpacing() override { return 1.0f; }

 private:
  int32_t mode_;
};

// The engine object is released into the wrapper, so the test keeps only the reference it gets
// back.
PdfRef<IPdfPageObjectMain> Wrap(PdfiumPageObjectKind kind) {
  return PdfRef<IPdfPageObjectMain>(
      CreatePageObject(nullptr, CPdfiumPageObject::Create(kind).release(), nullptr, true));
}

// mutool trace of rl-graphics page 1: three lines of width 4 with caps 0, 1
// and 2, then a rectangle of width 1 dashed [6 3].
TEST(PdfPathState, GraphStatesOfRlGraphicsMatchMutoolTrace) {
  Loaded doc = LoadCorpus("rl-graphics.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> objects = Objects(list.Get());
  // Must stop the test here, since objects[0] to objects[3] are used below without further checks.
  ASSERT_GE(objects.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    // The inner reference to the common interface is dropped at the end of this statement, so the
    // state must not depend on it. The loop index doubles as the expected cap.
    PdfRef<IPdfGraphState> state(PdfRef<IPdfPageObject>(objects[i]->GetPageObject())->GetGraphState());
    EXPECT_EQ(state->GetLineWidth(), 4.0f);
    EXPECT_EQ(state->GetLineCap(), i);
    EXPECT_EQ(state->GetDashCount(), 0);
  }
  PdfRef<IPdfGraphState> dashed(PdfRef<IPdfPageObject>(objects[3]->GetPageObject())->GetGraphState());
  ASSERT_EQ(dashed->GetDashCount(), 2);
  EXPECT_EQ(dashed->GetDashArray()[0], 6.0f);
  EXPECT_EQ(dashed->GetDashArray()[1], 3.0f);
  EXPECT_EQ(dashed->GetLineWidth(), 1.0f);
  // Another object takes that state over.
  PdfRef<IPdfPageObject> first(objects[0]->GetPageObject());
  ASSERT_TRUE(first->SetGraphState(dashed.Get()));
  // The first line had no dashes before, so a count of 2 can only come from the state just taken
  // over. The getter is called anew to read what the object holds now.
  EXPECT_EQ(PdfRef<IPdfGraphState>(first->GetGraphState())->GetDashCount(), 2);
}

TEST(PdfPathState, HostGraphStatesAreCopiedOrRefused) {
  PdfRef<IPdfPageObject> common(Wrap(PdfiumPageObjectKind::kPath)->GetPageObject());
  const float dashes[] = {3, 2};
  PdfRef<HostGraphState> host(new HostGraphState(2, dashes));
  ASSERT_TRUE(common->SetGraphState(host.Get()));
  // The state is read back through the object, not from the host's instance, so the values show
  // what was really copied into the engine.
  PdfRef<IPdfGraphState> back(common->GetGraphState());
  EXPECT_EQ(back->GetDashCount(), 2);
  EXPECT_EQ(back->GetDashArray()[1], 2.0f);
  EXPECT_EQ(back->GetDashPhase(), 1.5f);
  EXPECT_EQ(back->GetLineJoin(), 2);
  EXPECT_EQ(back->GetMiterLimit(), 4.0f);
  // The cases are a count without an array, a negative count, and a count far beyond the two
  // floats that exist. The last has to be refused on the count alone, because copying first would
  // read past the array.
  for (const auto& [count, array] : std::vector<std::pair<int32_t, const float*>>{
           {2, nullptr}, {-1, dashes}, {1 << 30, dashes}}) {
    PdfRef<HostGraphState> bad(new HostGraphState(count, array));
    EXPECT_FALSE(common->SetGraphState(bad.Get()));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  }
  EXPECT_FALSE(common->SetGraphState(nullptr));
}

TEST(PdfPathState, ClipPathsAreReplacedInsertedAndAppended) {
  PdfRef<IPdfPageObjectMain> object = Wrap(PdfiumPageObjectKind::kPath);
  PdfRef<IPdfClipPath> clip(PdfRef<IPdfPageObject>(object->GetPageObject())->GetClipPath());
  // The first x value identifies each path later on: 10 is a, 20 is b, 30 is c.
  PdfRef<HostPath> a(new HostPath(10, 3)), b(new HostPath(20, 3)), c(new HostPath(30, 2));
  // The index selects the placement: one at or past the end appends, a negative one inserts at the
  // front, and an existing one replaces. So the clip grows from [a] to [a, b] to [c, a, b], which
  // gives the first x values 30, 10, 20.
  ASSERT_TRUE(clip->SetPath(0, a.Get()));
  ASSERT_TRUE(clip->SetPath(7, b.Get()));
  ASSERT_TRUE(clip->SetPath(-1, c.Get()));
  ASSERT_EQ(clip->GetPathCount(), 3);
  std::vector<float> firsts;
  for (int64_t i = 0; i < 3; ++i) firsts.push_back(PdfRef<IPdfPath>(clip->GetPath(i))->GetPoint(0).x);
  EXPECT_EQ(firsts, (std::vector<float>{30, 10, 20}));
  EXPECT_FALSE(clip->IsPathEvenOdd(1));
  ASSERT_TRUE(clip->SetPathEvenOdd(1, true));
  EXPECT_TRUE(clip->IsPathEvenOdd(1));
  // Replacing keeps the rule.
  ASSERT_TRUE(clip->SetPath(1, b.Get()));
  EXPECT_TRUE(clip->IsPathEvenOdd(1));
  EXPECT_EQ(PdfRef<IPdfPath>(clip->GetPath(1))->GetPoint(0).x, 20);
  // Index 3 is one past the last path: the result is null, with the error set, and not the last
  // path.
  EXPECT_FALSE(PdfRef<IPdfPath>(clip->GetPath(3)));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  // A second object sharing the clip keeps it when the first changes.
  PdfRef<IPdfPageObjectMain> other = Wrap(PdfiumPageObjectKind::kPath);
  PdfRef<IPdfPageObject> otherCommon(other->GetPageObject());
  ASSERT_TRUE(otherCommon->SetClipPath(clip.Get()));
  // The insert at the front changes only the clip of the first object, which now has 4 paths. The
  // other object keeps the 3 it was given.
  ASSERT_TRUE(clip->SetPath(-1, a.Get()));
  EXPECT_EQ(PdfRef<IPdfClipPath>(otherCommon->GetClipPath())->GetPathCount(), 3);
  EXPECT_EQ(clip->GetPathCount(), 4);
}

TEST(PdfPathState, HostilePathsAreRefused) {
  PdfRef<IPdfClipPath> clip(PdfRef<IPdfPageObject>(Wrap(PdfiumPageObjectKind::kPath)->GetPageObject())->GetClipPath());
  // The count must be judged before any point is fetched, or the host would be called about a
  // billion times and the engine path would grow with it.
  PdfRef<HostPath> huge(new HostPath(0, 1 << 30));
  EXPECT_FALSE(clip->SetPath(0, huge.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The bad flag comes third, after two good points, so a refusal in mid-conversion is tested too.
  // The count of 0 at the end shows that no partial path was stored.
  PdfRef<HostPath> badFlag(new HostPath(0, 4, 2));
  EXPECT_FALSE(clip->SetPath(0, badFlag.Get()));
  EXPECT_FALSE(clip->SetPath(0, nullptr));
  EXPECT_EQ(clip->GetPathCount(), 0);
}

TEST(PdfPathState, PathPointsBoundsAndTransform) {
  PdfRef<HostPath> host(new HostPath(1, 3));
  // The host path is converted to an engine path and then wrapped as a public one, so the checks
  // below run against the library's own IPdfPath and not against HostPath.
  PdfRef<IPdfPath> path(CreatePageObjectItemRef(GetEnginePath(host.Get())));
  ASSERT_EQ(path->GetPointCount(), 3);
  EXPECT_EQ(path->GetPointFlag(0), kPdfPathPointMoveTo);
  // These are the nearest indices on either side of the valid range 0 to 2. The point returned has
  // x = 0, which no point of this path has.
  for (int64_t bad : {int64_t{-1}, int64_t{3}}) {
    EXPECT_EQ(path->GetPoint(bad).x, 0);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kIndexOutOfRange);
  }
  // The copy is taken before the transform and has to keep its own points: the original moves from
  // 1 to 101, the copy stays at 1.
  PdfRef<IPdfPath> copy(path->Clone());
  ASSERT_TRUE(path->Transform(PdfMatrix{1, 0, 0, 1, 100, 0}));
  EXPECT_EQ(path->GetPoint(0).x, 101);
  EXPECT_EQ(copy->GetPoint(0).x, 1);
  // The box depends on the line width, so without a graph state there is no answer: an empty box
  // comes back and the error is set.
  EXPECT_EQ(path->GetBoundingBox(nullptr).right, 0);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  const float none[] = {0};
  PdfRef<HostGraphState> wide(new HostGraphState(0, none));
  const PdfRect box = copy->GetBoundingBox(wide.Get());
  // The points run from x = 1 to x = 3 and the line is 3 wide, so half the width is added at each
  // side: 1 - 1.5 = -0.5 and 3 + 1.5 = 4.5.
  EXPECT_NEAR(box.left, -0.5f, 1e-5);
  EXPECT_NEAR(box.right, 4.5f, 1e-5);
}

// Engine modes follow the PDF rendering modes, where 0 is fill, 1 stroke, 2 both, 3 invisible, and
// 4 to 7 the same with clipping added. Hosts use 0 for invisible, 1 for fill, 2 for stroke and 3
// for both. Clipping has no host value, so it is lost on a round trip: engine 5 reads as 2, and 2
// is written back as 1.
TEST(PdfPathState, TextModesReadAndWrittenByTheTable) {
  const struct {
    int engine;
    int32_t reads;
  } reads[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 0}};
  for (const auto& c : reads) {
    CPdfiumTextState state;
    state.GetWritable()->renderMode = static_cast<PdfiumTextRenderMode>(c.engine);
    PdfRef<IPdfTextState> object(CreateTextStateObject(nullptr, state));
    EXPECT_EQ(object->GetTextMode(), c.reads) << c.engine;
  }
  const struct {
    int32_t host;
    int engine;
  } writes[] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}, {7, 0}};
  for (const auto& c : writes) {
    PdfRef<HostTextState> host(new HostTextState(c.host));
    CPdfiumTextState engine = GetEngineTextState(host.Get());
    EXPECT_EQ(static_cast<int>(engine->renderMode), c.engine) << c.host;
    PdfRef<IPdfTextState> back(CreateTextStateObject(nullptr, engine));
    const PdfMatrix m = back->GetTextMatrix();
    // Scaling survives the trip through the engine state but the offset does not: [2 0 0 2 50 60]
    // comes back as [2 0 0 2 0 0]. A missing font is accepted and reads back as null.
    EXPECT_EQ(m.a, 2);
    EXPECT_EQ(m.e, 0);
    EXPECT_EQ(m.f, 0);
    EXPECT_EQ(back->GetFontSize(), 12.0f);
    EXPECT_EQ(back->GetFont(), nullptr);
  }
}

}  // namespace
