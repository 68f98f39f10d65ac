// The quad and float lists with their enumerators, the quad helpers
// between a block's frame and the page, and enumerators refusing once the
// model they were made over is edited.

#include "hostapi/text/quad_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_float_list.h"
#include "api/public/pdf_ref.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/quad_helpers.h"
#include "hostapi/text/text_enumerator.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/text/text_page_ids.h"

namespace {

// Corner i is (base + i, base - i), so Quad(10) runs from (10, 10) to (13, 7). With bases far
// enough apart one coordinate tells which quad was read, and the later corners tell whether the
// whole quad was copied.
PdfQuad Quad(float base) {
  PdfQuad q{};
  for (int i = 0; i < 4; ++i) q.points[i] = {base + i, base - i};
  return q;
}

TEST(QuadList, FilledThroughItsStorageAndWalkedBothWays) {
  IPdfQuadList* raw = nullptr;
  PdfRef<IPdfQuadList> list(CreateQuadList(&raw));
  ASSERT_TRUE(list);
  // The out-pointer is only compared here and never released: it names the same object as the
  // returned reference.
  EXPECT_EQ(raw, list.Get());
  EXPECT_TRUE(list->IsEmpty());
  EXPECT_EQ(list->GetCount(), 0);
  PdfRef<IPdfTextEnumerator> none(list->GetForwardEnumerator());
  EXPECT_FALSE(none->MoveNext());

  std::vector<PdfQuad>* storage = GetQuadStorage(list.Get());
  ASSERT_NE(storage, nullptr);
  // The quads go straight into the vector behind the list. A count of 2 right after shows that the
  // list reads this storage and not a copy taken earlier.
  storage->push_back(Quad(1));
  storage->push_back(Quad(10));
  EXPECT_EQ(list->GetCount(), 2);
  PdfRef<IPdfTextEnumerator> back(list->GetReverseEnumerator());
  std::vector<float> firsts;
  PdfQuad q{};
  // A reverse enumerator starts behind the last element, so a move has to come before the first
  // read.
  while (back->MovePrevious()) {
    ASSERT_TRUE(back->GetCurrent(&q));
    firsts.push_back(q.points[0].x);
    // The last corner's y is base - 3 and the first one's is base: 7 and 10 for Quad(10).
    EXPECT_EQ(q.points[3].y, q.points[0].y - 3);
  }
  EXPECT_EQ(firsts, (std::vector<float>{10, 1}));

  // Enumerators of another class never share places.
  PdfRef<IPdfFloatList> floats(CreateFloatList(nullptr, {1, 2}));
  PdfRef<IPdfTextEnumerator> f(floats->GetForwardEnumerator());
  PdfRef<IPdfTextEnumerator> quads(list->GetForwardEnumerator());
  // Both enumerators are fresh and stand before their first element, so comparing places by index
  // alone would call them equal.
  EXPECT_FALSE(quads->IsSamePosition(f.Get()));
  EXPECT_FALSE(quads->SetPosition(f.Get()));
  // The own id is answered also without an out-pointer.
  EXPECT_TRUE(quads->QueryInterface(kQuadEnumeratorId, nullptr));
  EXPECT_FALSE(quads->QueryInterface(kFloatEnumeratorId, nullptr));
  EXPECT_FALSE(list->QueryInterface(kQuadEnumeratorId, nullptr));
}

TEST(QuadList, AFloatListOfThreeWalksBackwardsLastToFirst) {
  PdfRef<IPdfFloatList> list(CreateFloatList(nullptr, {0.5f, 1.5f, 2.5f}));
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->IsEmpty());
  PdfRef<IPdfTextEnumerator> e(list->GetReverseEnumerator());
  std::vector<float> seen;
  float v = 0;
  while (e->MovePrevious()) {
    ASSERT_TRUE(e->GetCurrent(&v));
    seen.push_back(v);
  }
  // With three values the middle one shows that each move steps by a single element.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 1.5f, 0.5f}));
  EXPECT_TRUE(PdfRef<IPdfFloatList>(CreateFloatList(nullptr, {}))->IsEmpty());
}

TEST(QuadList, HelpersRoundTripThroughATurnedFrame) {
  textedit::CBaseLineDirection direction;
  // Lines running up the page: advance +y, up -x.
  direction.vectors.advance = {0, 1};
  direction.vectors.xAxis = {0, 1};
  direction.vectors.yAxis = {-1, 0};
  // The rectangle is 50 wide and 12 high, so a mix-up of the two axes would show in the sizes.
  const CPdfiumRect rect = CPdfiumRect::FromLRBT(10, 60, -5, 7);
  const PdfQuad quad = QuadFromBlockRect(rect, direction);
  const CPdfiumRect back = BlockRectFromQuad(quad, direction);
  EXPECT_NEAR(back.left, rect.left, 1e-4);
  EXPECT_NEAR(back.right, rect.right, 1e-4);
  EXPECT_NEAR(back.bottom, rect.bottom, 1e-4);
  EXPECT_NEAR(back.top, rect.top, 1e-4);
  // On the page the quad runs along y.
  EXPECT_NEAR(std::fabs(quad.points[3].y - quad.points[0].y), 50, 1e-4);

  // Corners in any order give the same rectangle.
  const CPdfiumMatrix frame(0.5f, 0, 0, 2, 3, 4);
  // The frame scales x by 0.5 and y by 2, then moves by (3, 4): the corner (10, -5) lands on (8,
  // -6). After the two swaps no corner stands at its own index, so the rectangle can't be read
  // from fixed indices.
  PdfQuad shuffled = QuadFromFrameRect(rect, frame);
  std::swap(shuffled.points[0], shuffled.points[2]);
  std::swap(shuffled.points[1], shuffled.points[3]);
  const CPdfiumRect r = FrameRectFromQuad(shuffled, frame);
  EXPECT_NEAR(r.left, rect.left, 1e-3);
  EXPECT_NEAR(r.right, rect.right, 1e-3);
  EXPECT_NEAR(r.bottom, rect.bottom, 1e-3);
  EXPECT_NEAR(r.top, rect.top, 1e-3);
}

// The least an element type gives the enumerator: how to copy an element out, and what to write
// when there is none to give.
struct PlainTraits {
  using Element = int;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = kFloatEnumeratorId;
  static bool Write(const int& value, void*, void* out) {
    *static_cast<int*>(out) = value;
    return true;
  }
  static void WriteNone(void* out) { *static_cast<int*>(out) = 0; }
};

TEST(QuadList, StampedEnumeratorsRefuseAfterAnEditAndWhenTheModelIsGone) {
  auto model = textedit::CTextEditPage::Create(nullptr, nullptr, 1);
  const int values[2] = {4, 5};
  // The values live in a local array that outlasts both enumerators, so a refusal below comes from
  // the model stamp and not from lost elements.
  PdfRef<IPdfTextEnumerator> e(
      CTextEnumerator<PlainTraits>::Create(values, values + 2, nullptr, false, CModelStamp(model.get())));
  ASSERT_TRUE(e->MoveNext());
  // The clone is made on the value 4 and before the edit, so it has to carry the old stamp along
  // with the place.
  PdfRef<IPdfTextEnumerator> clone(e->Clone());
  model->NoteEdit();
  SetPdfLastError(0);
  EXPECT_FALSE(e->MoveNext());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  int v = -1;
  EXPECT_FALSE(clone->GetCurrent(&v));
  // A refused read still writes: WriteNone turns the -1 into 0, so a caller never keeps a stale
  // value.
  EXPECT_EQ(v, 0);
  // With the model destroyed the stamp has to notice that it is gone without reading from it.
  model.reset();
  EXPECT_FALSE(clone->MovePrevious());
}

}  // namespace
