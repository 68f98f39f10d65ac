// Placement of artefact forms: the matrix that scales, turns and aligns a
// content box in the page's displayed orientation, the page box fallbacks,
// header/footer positions by margins, content bounds of real objects and
// the Artifact marks by content type and position.

#include "hostapi/watermark/artifact_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_page.h"
#include "pdf/watermark/settings/header_footer_settings.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace {

using namespace pageobj_test;

PdfRect Box(float left, float bottom, float right, float top) { return PdfRect{left, right, bottom, top}; }

PdfRect Mapped(const PdfMatrix& m, const PdfRect& r) {
  float xs[4] = {r.left, r.right, r.left, r.right};
  float ys[4] = {r.bottom, r.bottom, r.top, r.top};
  PdfRect out{1e9f, -1e9f, 1e9f, -1e9f};
  for (int i = 0; i < 4; ++i) {
    const float x = m.a * xs[i] + m.c * ys[i] + m.e;
    const float y = m.b * xs[i] + m.d * ys[i] + m.f;
    out.left = std::fmin(out.left, x);
    out.right = std::fmax(out.right, x);
    out.bottom = std::fmin(out.bottom, y);
    out.top = std::fmax(out.top, y);
  }
  return out;
}

ArtifactLocation Centred() { return ArtifactLocation{}; }

TEST(ArtifactPlacement, MatrixCases) {
  struct Case {
    const char* name;
    PdfRect content;
    int32_t rotation;
    PdfRect page;
    int32_t pageRotation;
    float scale;
    PdfMatrix expected;
  };
  const Case cases[] = {
      // 100 x 50 centred on 612 x 792: e = 256 - l, f = 371 - b.
      {"centred", Box(10, 20, 110, 70), 0, Box(0, 0, 612, 792), 0, 1.0f, PdfMatrix{1, 0, 0, 1, 246, 351}},
      // Scale -1 fits 306 x 100 uniformly: min(612/306, 792/100) = 2.
      {"fit", Box(0, 0, 306, 100), 0, Box(0, 0, 612, 792), 0, -1.0f, PdfMatrix{2, 0, 0, 2, 0, 296}},
      // Empty bounds are not fitted (no division by zero): factor |scale|.
      {"empty bounds", Box(5, 5, 5, 5), 0, Box(0, 0, 612, 792), 0, -1.0f, PdfMatrix{1, 0, 0, 1, 301, 391}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfMatrix m = ComputeArtifactMatrix(c.content, c.rotation, c.page, c.pageRotation, Centred(), c.scale,
                                              true, true);
    EXPECT_NEAR(m.a, c.expected.a, 1e-4);
    EXPECT_NEAR(m.b, c.expected.b, 1e-4);
    EXPECT_NEAR(m.c, c.expected.c, 1e-4);
    EXPECT_NEAR(m.d, c.expected.d, 1e-4);
    EXPECT_NEAR(m.e, c.expected.e, 1e-3);
    EXPECT_NEAR(m.f, c.expected.f, 1e-3);
    EXPECT_TRUE(std::isfinite(m.a) && std::isfinite(m.e));
  }
}

TEST(ArtifactPlacement, RotatedPageKeepsContentUprightAsDisplayed) {
  // A page displayed with Rotate 90 turns user space clockwise; the
  // artefact is turned by +90 so that it reads upright. The displayed left
  // edge is user space's bottom edge and the displayed top its left edge.
  const PdfRect content = Box(0, 0, 100, 50);
  const PdfRect page = Box(0, 0, 612, 792);
  ArtifactLocation topLeft;
  topLeft.horizAlign = 0;
  topLeft.vertAlign = 0;
  topLeft.horizValue = 36;
  topLeft.vertValue = -36;
  const PdfMatrix m = ComputeArtifactMatrix(content, 0, page, 90, topLeft, 1.0f, true, true);
  // The content's x axis runs up the page in user space.
  EXPECT_NEAR(m.a, 0, 1e-5);
  EXPECT_NEAR(m.b, 1, 1e-5);
  EXPECT_NEAR(m.c, -1, 1e-5);
  EXPECT_NEAR(m.d, 0, 1e-5);
  const PdfRect placed = Mapped(m, content);
  EXPECT_NEAR(placed.bottom, 36, 1e-3);
  EXPECT_NEAR(placed.left, 36, 1e-3);
  EXPECT_NEAR(placed.top - placed.bottom, 100, 1e-3);
  EXPECT_NEAR(placed.right - placed.left, 50, 1e-3);
}

TEST(ArtifactPlacement, TurnedContentStaysCentred) {
  const PdfRect content = Box(0, 0, 200, 40);
  const PdfMatrix m = ComputeArtifactMatrix(content, 45, Box(0, 0, 612, 792), 0, Centred(), 1.0f, true, true);
  const PdfRect placed = Mapped(m, content);
  EXPECT_NEAR((placed.left + placed.right) / 2, 306, 1e-3);
  EXPECT_NEAR((placed.bottom + placed.top) / 2, 396, 1e-3);
  EXPECT_NEAR(m.a, std::cos(M_PI / 4), 1e-5);
  EXPECT_NEAR(m.b, std::sin(M_PI / 4), 1e-5);
}

TEST(ArtifactPlacement, HeaderFooterPositionsUseMargins) {
  CHeaderFooterSettings settings;
  settings.marginLeft = 36;
  settings.marginRight = 18;
  settings.marginTop = 36;
  settings.marginBottom = 36;
  const PdfRect content = Box(0, -3, 80, 9);
  const PdfRect page = Box(0, 0, 612, 792);
  struct Case {
    uint32_t position;
    float left, right, bottom, top;  // NaN: not checked
  };
  const float n = NAN;
  const Case cases[] = {
      {1, 36, n, n, 792 - 36}, {2, 306 - 40, 306 + 40, n, 792 - 36}, {3, n, 612 - 18, n, 792 - 36},
      {5, 266, 346, 396 - 6, 396 + 6}, {7, 36, n, 36, n}, {8, 266, 346, 36, n}, {9, n, 612 - 18, 36, n},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ArtifactLocation location;
    ASSERT_TRUE(ArtifactLocationOf(settings, c.position, &location));
    const PdfRect placed =
        Mapped(ComputeArtifactMatrix(content, 0, page, 0, location, 1.0f, false, false), content);
    if (!std::isnan(c.left)) {
      EXPECT_NEAR(placed.left, c.left, 1e-3);
    }
    if (!std::isnan(c.right)) {
      EXPECT_NEAR(placed.right, c.right, 1e-3);
    }
    if (!std::isnan(c.bottom)) {
      EXPECT_NEAR(placed.bottom, c.bottom, 1e-3);
    }
    if (!std::isnan(c.top)) {
      EXPECT_NEAR(placed.top, c.top, 1e-3);
    }
  }
  ArtifactLocation unused;
  EXPECT_FALSE(ArtifactLocationOf(settings, 10, &unused));
}

TEST(ArtifactPlacement, MarkSubtypesByTypeAndPosition) {
  EXPECT_STREQ(ArtifactMarkSubtype(0, 0), "Watermark");
  EXPECT_STREQ(ArtifactMarkSubtype(2, 5), "Background");
  EXPECT_STREQ(ArtifactMarkSubtype(4, 9), "BatesN");
  EXPECT_STREQ(ArtifactMarkSubtype(3, 1), "Header");
  EXPECT_STREQ(ArtifactMarkSubtype(3, 5), "Waister");
  EXPECT_STREQ(ArtifactMarkSubtype(3, 8), "Footer");
  EXPECT_EQ(ArtifactMarkSubtype(3, 0), nullptr);
  EXPECT_EQ(ArtifactMarkSubtype(3, 10), nullptr);
  EXPECT_EQ(ArtifactMarkSubtype(1, 0), nullptr);
}

// A page without crop or media box is aligned in 612 x 795; a crop box
// larger than the media box is cut to it.
TEST(ArtifactPlacement, PageBoxFallbacks) {
  Loaded none = LoadBytes(pageobj_test::OnePage("0 0 m 1 1 l S"));
  PdfRef<IPdfPage> page(none.pages->GetPage(0));
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->SetCropBox(Box(-50, -50, 800, 800)));
  const PdfRect cut = ArtifactPageBox(page.Get());
  EXPECT_FLOAT_EQ(cut.left, 0);
  EXPECT_FLOAT_EQ(cut.right, 400);
  EXPECT_FLOAT_EQ(cut.top, 400);
  ASSERT_TRUE(page->SetCropBox(Box(0, 0, 0, 0)));
  ASSERT_TRUE(page->SetMediaBox(Box(0, 0, 0, 0)));
  const PdfRect fallback = ArtifactPageBox(page.Get());
  EXPECT_FLOAT_EQ(fallback.right, 612);
  EXPECT_FLOAT_EQ(fallback.top, 795);
}

// Content bounds unite text, stroked paths (widened by half the line
// width), images and forms; the mark lands on a form object as a direct
// Artifact dictionary that the marks' tests read back.
TEST(ArtifactPlacement, ContentBoundsAndMarksOfRealObjects) {
  Loaded doc = LoadBytes(pageobj_test::OnePageWithForm(
      "4 w 10 10 m 110 10 l S q 1 0 0 1 200 100 cm /Fm1 Do Q", "0 0 1 rg 0 0 100 100 re f"));
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  const PdfRect bounds = ComputeContentBounds(list.Get());
  EXPECT_NEAR(bounds.left, 8, 0.01);
  EXPECT_NEAR(bounds.bottom, 8, 0.01);
  EXPECT_NEAR(bounds.right, 300, 0.01);
  EXPECT_NEAR(bounds.top, 200, 0.01);
  EXPECT_FLOAT_EQ(ComputeContentBounds(nullptr).right, 0);

  auto objects = Objects(list.Get());
  ASSERT_EQ(objects.size(), 2u);
  IPdfPageObjectMain* form = objects[1].Get();
  EXPECT_FALSE(AddArtifactMark(form, 3, 0));
  ASSERT_TRUE(AddArtifactMark(form, 3, 8));
  PdfRef<IPdfArtifactMarks> marks(form->GetArtifactMarks());
  ASSERT_TRUE(marks);
  EXPECT_TRUE(marks->IsFooter());
  EXPECT_FALSE(marks->IsHeader());
  EXPECT_EQ(marks->GetMarkCount(), 1u);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->GenerateContent());
  PdfRef<IPdfPageObjectList> reread = ListOf(doc.pages.Get(), 0);
  ASSERT_TRUE(page->ReleaseContent());
  auto again = Objects(ListOf(doc.pages.Get(), 0).Get());
  ASSERT_EQ(again.size(), 2u);
  PdfRef<IPdfArtifactMarks> stored(again[1]->GetArtifactMarks());
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->IsFooter()) << "the written content must carry the Artifact properties";
}

}  // namespace
