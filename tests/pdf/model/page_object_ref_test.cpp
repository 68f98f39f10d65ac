// The page-object and clip handles: boxes, transforms (text, clips,
// shadings), colour changes under shared states, and clip path edits.

#include <gtest/gtest.h>

#include <memory>

#include "pdf/model/clip_path_ref.h"
#include "pdf/model/page_object_ref.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_pattern_color_space.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"

namespace {

using model_test::LoadPage;
using model_test::OnePagePdf;

// An axial shading running from red at x = 0 to blue at x = 100, and a font, so that one content
// stream can draw a path, a shading and text.
const char* kShadingResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>"
    " /Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0]"
    " /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >> >>";

// SetBBox stores the box as given, even where it disagrees with the path, until RecalcBBox derives
// it again. From 10 20 30 40 re that gives left 10, right 40, bottom 20 and top 60, in the left,
// right, bottom, top order of FromLRBT.
TEST(PageObjectRef, BoxRoundTripsInItsOwnOrder) {
  auto loaded = LoadPage(OnePagePdf("10 20 30 40 re f"));
  CPageObjectRef ref(loaded->Objects()[0]);
  const CPdfiumRect box = CPdfiumRect::FromLRBT(1, 2, 3, 4);
  ref.SetBBox(box);
  CPdfiumRect read;
  ref.GetBBox(&read);
  EXPECT_EQ(read, box);
  ASSERT_TRUE(ref.RecalcBBox());
  ref.GetBBox(&read);
  EXPECT_EQ(read, CPdfiumRect::FromLRBT(10, 40, 20, 60));
}

TEST(PageObjectRef, EmptyHandleAnswersFalseAndLeavesOutputsAlone) {
  CPageObjectRef empty(nullptr);
  EXPECT_FALSE(empty.RecalcBBox());
  // Deliberately not the identity, so that a default written by GetMatrix would show.
  CPdfiumMatrix m(2, 0, 0, 2, 5, 5);
  empty.GetMatrix(&m);
  EXPECT_EQ(m, CPdfiumMatrix(2, 0, 0, 2, 5, 5));
  empty.SetFillColor(CPdfiumColor());  // no effect, no crash
}

// One clip is set before all three objects, so they start out sharing it. Moving the path's clip
// must therefore leave the shading's view of it unchanged.
TEST(PageObjectRef, TransformMovesClipsExceptAShadingsAndTheTextCtm) {
  auto loaded = LoadPage(OnePagePdf(
      "q 0 0 200 200 re W n 10 10 50 50 re f /Sh1 sh BT /F1 12 Tf 2 0 0 2 0 0 cm 5 5 Td (a) Tj ET Q",
      kShadingResources));
  auto objects = loaded->Objects();
  ASSERT_EQ(objects.size(), 3u);
  const CPdfiumMatrix move(1, 0, 0, 1, 100, 0);
  for (CPdfiumPageObject* object : objects) CPageObjectRef(object).Transform(move);
  // The path's clip moved with it; the shading kept the clip it shared.
  CPdfiumRect pathClip = objects[0]->clipPath.GetPath(0)->GetBoundingBox();
  EXPECT_EQ(pathClip.left, 100.0f);
  CPdfiumRect shadingClip = objects[1]->clipPath.GetPath(0)->GetBoundingBox();
  EXPECT_EQ(shadingClip.left, 0.0f);
  // The text moved; its CTM keeps its linear part (the move has none).
  CPdfiumTextObject* text = objects[2]->AsText();
  // The cm doubles the Td offset of 5 to 10, and the move adds 100.
  EXPECT_EQ(text->GetPos().x, 110.0f);
  EXPECT_EQ(text->textState.GetCTM(), CPdfiumMatrix(2, 0, 0, 2, 0, 0));
  CPageObjectRef(text).Transform(CPdfiumMatrix(0.5f, 0, 0, 3, 7, 7));
  // The linear parts multiply: 2 * 0.5 = 1 and 2 * 3 = 6. The offset of 7, 7 does not enter the
  // CTM.
  EXPECT_EQ(text->textState.GetCTM(), CPdfiumMatrix(1, 0, 0, 6, 0, 0));
}

TEST(PageObjectRef, TextOfSpacingItemsOnlyIsEmptiedToItsPosition) {
  auto loaded = LoadPage(OnePagePdf("BT /F1 12 Tf 5 5 Td (ab) Tj ET", model_test::kHelveticaResources));
  CPdfiumTextObject* text = loaded->Objects()[0]->AsText();
  // Two spacing codes with one value between them leave no character to draw.
  text->SetCharData({CPdfiumTextObject::kCharKerning, CPdfiumTextObject::kCharKerning}, {100});
  CPageObjectRef(text).Transform(CPdfiumMatrix(1, 0, 0, 1, 10, 20));
  EXPECT_EQ(text->CountItems(), 0u);
  // The box shrinks to a point at the moved position: 5 + 10 = 15 across and 5 + 20 = 25 up.
  EXPECT_EQ(text->GetBBox(), CPdfiumRect::FromLRBT(15, 15, 25, 25));
}

// Runs over a text and a stroked line. The scale is about the page origin, so the right edge
// itself doubles, and the inverse matrix must bring the box back within a small rounding error.
TEST(PageObjectRef, ScalingAndRevertingRestoresTheBox) {
  auto loaded = LoadPage(OnePagePdf("BT /F1 12 Tf 50 50 Td (Hello) Tj ET 10 10 m 90 40 l S",
                                    model_test::kHelveticaResources));
  for (CPdfiumPageObject* object : loaded->Objects()) {
    const CPdfiumRect before = object->GetBBox();
    const CPdfiumMatrix scale(2, 0, 0, 2, 0, 0);
    CPageObjectRef(object).Transform(scale);
    EXPECT_NEAR(object->GetBBox().right, 2 * before.right, 0.05f);
    CPageObjectRef(object).Transform(scale.GetInverse());
    EXPECT_NEAR(object->GetBBox().left, before.left, 1e-3f);
    EXPECT_NEAR(object->GetBBox().top, before.top, 1e-3f);
  }
}

TEST(PageObjectRef, ColourChangeOfASharedStateChangesOneObject) {
  auto loaded = LoadPage(OnePagePdf("1 0 0 rg 0 0 10 10 re f 20 0 10 10 re f"));
  auto objects = loaded->Objects();
  // The objects must start with equal states, or the check that the second one stays red would
  // prove nothing about sharing.
  ASSERT_EQ(objects[0]->colorState, objects[1]->colorState);
  CPdfiumColor blue(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const float values[] = {0, 0, 1};
  blue.SetValue(values);
  CPageObjectRef(objects[0]).SetFillColor(blue);
  // Blue is the high byte of the packed colour and red the low one, so the first square now reads
  // 0xFF0000 while the second still reads 0x0000FF.
  EXPECT_EQ(objects[0]->colorState.GetFillRGB(), 0xFF0000u);
  EXPECT_EQ(objects[1]->colorState.GetFillRGB(), 0x0000FFu);
  CPageObjectRef(objects[1]).SetStrokeColor(blue);
  EXPECT_EQ(objects[1]->colorState.GetStrokeRGB(), 0xFF0000u);

  // A pattern colour has no RGB form.
  CPdfiumColor pattern(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kPattern));
  CPageObjectRef(objects[0]).SetFillColor(pattern);
  // All 32 bits set marks the missing RGB value; a packed three-byte colour cannot reach it.
  EXPECT_EQ(objects[0]->colorState.GetFillRGB(), 0xFFFFFFFFu);
}

// Setting the fill has to create the missing state first, and the stroke colour in it stays
// without a value. Half grey is 0.5 * 255 = 127.5, which rounds to 128, or 0x80 in each channel.
TEST(PageObjectRef, ObjectWithoutColourStateGetsAnEmptyOne) {
  auto loaded = LoadPage(OnePagePdf("0 0 10 10 re f"));
  CPdfiumPageObject* object = loaded->Objects()[0];
  object->colorState.SetNull();
  CPdfiumColor gray(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray));
  const float half[] = {0.5f};
  gray.SetValue(half);
  CPageObjectRef(object).SetFillColor(gray);
  ASSERT_TRUE(object->colorState.HasRef());
  EXPECT_FALSE(object->colorState.GetStrokeColor()->HasBuffer());
  EXPECT_EQ(object->colorState.GetFillRGB(), 0x808080u);
}

// The clip starts with a rectangle under the nonzero rule and a triangle under the even-odd rule.
// A negative index inserts in front, an index in range replaces, and one past the end appends.
TEST(ClipPathRef, SetPathReplacesOrAddsAtEitherEnd) {
  auto loaded = LoadPage(OnePagePdf("0 0 100 100 re W n 10 10 m 50 10 l 30 50 l h W* n 0 0 1 1 re f"));
  CPdfiumPageObject* object = loaded->Objects()[0];
  ASSERT_EQ(object->clipPath.GetPathCount(), 2u);
  CPdfiumPath added;
  added.Emplace()->AppendRect(5, 5, 6, 6);
  CClipPathRef ref(&object->clipPath);
  ASSERT_TRUE(ref.SetPath(-1, added));
  ASSERT_EQ(object->clipPath.GetPathCount(), 3u);
  EXPECT_EQ(object->clipPath.GetPath(0), added);
  EXPECT_EQ(object->clipPath.GetClipType(0), PdfiumFillMode::kWinding);
  // The insertion in front moved the triangle from index 1 to 2, and its rule moved with it.
  EXPECT_TRUE(ref.IsPathEvenOdd(2));
  // In range: replaced, rule kept.
  ASSERT_TRUE(ref.SetPath(2, added));
  EXPECT_EQ(object->clipPath.GetPath(2), added);
  EXPECT_TRUE(ref.IsPathEvenOdd(2));
  // Beyond the end: appended.
  ASSERT_TRUE(ref.SetPath(7, added));
  EXPECT_EQ(object->clipPath.GetPathCount(), 4u);
}

// The clip has one path, so 0 is the sole valid index. Reads elsewhere answer false, which looks
// the same as a nonzero rule, while writes elsewhere return false and change nothing.
TEST(ClipPathRef, FillRulesOutsideThePathsAreFalse) {
  auto loaded = LoadPage(OnePagePdf("0 0 100 100 re W* n 0 0 1 1 re f 5 5 1 1 re f"));
  auto objects = loaded->Objects();
  CClipPathRef ref(&objects[0]->clipPath);
  const struct {
    int index;
    bool evenOdd;
  } reads[] = {{-1, false}, {0, true}, {1, false}, {100, false}};
  for (const auto& r : reads) EXPECT_EQ(ref.IsPathEvenOdd(r.index), r.evenOdd) << r.index;
  EXPECT_FALSE(ref.SetPathEvenOdd(1, true));
  EXPECT_FALSE(ref.SetPathEvenOdd(-1, true));
  // The return value reports that the rule was set, not the rule itself, so it is true even when
  // even-odd is switched off.
  ASSERT_TRUE(ref.SetPathEvenOdd(0, false));
  EXPECT_FALSE(ref.IsPathEvenOdd(0));
  // The other object that shared the clip keeps its rule.
  EXPECT_TRUE(CClipPathRef(&objects[1]->clipPath).IsPathEvenOdd(0));
  // No clip at all.
  CPdfiumClipPath none;
  EXPECT_FALSE(CClipPathRef(&none).IsPathEvenOdd(0));
  // A clip without paths is not given one just to hold a rule, and a handle over no clip refuses a
  // new path as well.
  EXPECT_FALSE(CClipPathRef(&none).SetPathEvenOdd(0, true));
  EXPECT_FALSE(CClipPathRef(nullptr).SetPath(0, CPdfiumPath()));
}

}  // namespace
