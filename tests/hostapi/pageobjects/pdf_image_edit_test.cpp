// Editing rl-images through the public objects, seen by poppler: one image
// moved 100 pt down, one removed and one clipped to its lower part, then
// the page regenerated and saved; pdfimages lists one image fewer, the
// moved pixels show 100 pt lower and the clipped part turns white.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_path.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

int ImagesListed(const std::string& path) {
  int images = 0;
  std::istringstream lines(vantrel::testing::RunTool({"pdfimages", "-list", path}).output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string page, number, type;
    fields >> page >> number >> type;
    if (type == "image") ++images;
  }
  return images;
}

// The pixel at page point (x, y) of a 72 dpi image of a page `height` tall.
const uint8_t* At(const vantrel::testing::RgbImage& image, double x, double y, double height) {
  const int col = static_cast<int>(x), row = static_cast<int>(height - y);
  return &image.rgb[(static_cast<size_t>(row) * image.width + col) * 3];
}

TEST(PdfImageEdit, MoveRemoveAndClipAsPopplerSeesThem) {
  const std::string source = vantrel::testing::CorpusPath("rl-images.pdf");
  Loaded doc = LoadCorpus("rl-images.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfPageObjectMain>> images;
  for (const auto& object : Objects(list.Get())) {
    if (object->GetType() == kPdfPageObjectImage) images.push_back(object);
  }
  ASSERT_EQ(images.size(), 4u);
  const PdfRect moved = images[0]->GetBBox();    // 72..392 x 560..760
  const PdfRect clipped = images[3]->GetBBox();  // the turned image
  ASSERT_TRUE(images[0]->Transform(PdfMatrix{1, 0, 0, 1, 0, -100}));
  EXPECT_NEAR(images[0]->GetBBox().bottom, moved.bottom - 100, 0.01);
  const float cut = (clipped.bottom + clipped.top) / 2;
  PdfRef<RectPath> lower(new RectPath(clipped.left, clipped.bottom, clipped.right, cut));
  PdfRef<IPdfClipPath> clip(PdfRef<IPdfPageObject>(images[3]->GetPageObject())->GetClipPath());
  ASSERT_TRUE(clip->SetPath(-1, lower.Get()));
  // Remove the gray image (the third).
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  while (position->MoveNext()) {
    if (PdfRef<IPdfPageObjectMain>(position->GetObject())->IsSame(images[2].Get())) break;
  }
  images.clear();
  ASSERT_TRUE(PdfRef<IPdfPageObjectRef>(list->Remove(position.Get())));

  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/pageobj-images.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  EXPECT_EQ(ImagesListed(path), ImagesListed(source) - 1);

  const auto before = vantrel::testing::PdftoppmPage(source, 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_EQ(before.width, after.width);
  const double height = 841.89;
  // The moved image: its old pixels 100 pt lower (sampled left of the
  // masked image, which overlaps its right part).
  int compared = 0;
  for (double x = moved.left + 5; x < 280; x += 20) {
    for (double y = moved.top - 5; y > moved.top - 60; y -= 15) {
      const uint8_t* was = At(before, x, y, height);
      const uint8_t* now = At(after, x, y - 100, height);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(was[c], now[c], 40) << x << "," << y;
      ++compared;
    }
  }
  EXPECT_GT(compared, 10);
  // The clipped image: white above the cut where it used to draw.
  int inked = 0;
  for (double x = clipped.left + 2; x < clipped.right - 2; x += 4) {
    for (double y = cut + 4; y < clipped.top - 2; y += 4) {
      const uint8_t* was = At(before, x, y, height);
      if (was[0] > 200 && was[1] > 200 && was[2] > 200) continue;
      ++inked;
      const uint8_t* now = At(after, x, y, height);
      EXPECT_GE(now[0] + now[1] + now[2], 3 * 245) << x << "," << y;
    }
  }
  EXPECT_GT(inked, 20);
}

}  // namespace
