// Words read back from a page image: the overlap measure, the language
// list, and region recognition mapped from image pixels to page space and
// matched to the words; and CImageFile, the BMP loaded back for it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/utf8_conversion.h"
#include "layout/pipeline/image_file.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/pipeline/word_regions.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/support/ocr_double/layout_recognizer_double.h"
#include "tests/support/test_paths.h"

namespace {

using ocr_double::ScriptedLayoutRecognizer;

// Takes left, right, bottom, top in that order, which differs from the left, bottom, right, top of
// a PDF array.
CPdfiumRect Rect(float l, float r, float b, float t) { return CPdfiumRect::FromLRBT(l, r, b, t); }

std::wstring Wide(const std::string& text) {
  std::wstring wide;
  Utf8ToWide(text.data(), text.size(), &wide);
  return wide;
}

TEST(WordRegions, OverlapRatios) {
  struct Case {
    const char* name;
    CPdfiumRect a;
    CPdfiumRect b;
    float ratio;
  };
  // Each expected ratio is the shared area divided by the smaller of the two areas. Half the
  // narrower width shares 5 x 10 = 50 of 100, giving 0.5; the lower third shares 30 x 10 = 300 of
  // the smaller 900, giving 1/3; the strip of 100 lies wholly inside, giving 1.
  const Case cases[] = {
      {"edges only touch", Rect(0, 10, 0, 10), Rect(10, 20, 0, 10), 0},
      {"corners only touch", Rect(0, 10, 0, 10), Rect(10, 20, 10, 20), 0},
      {"apart vertically", Rect(0, 10, 0, 10), Rect(0, 10, 20, 30), 0},
      {"the same", Rect(0, 10, 0, 10), Rect(0, 10, 0, 10), 1},
      {"half the narrower width, full height", Rect(0, 10, 0, 10), Rect(5, 25, 0, 10), 0.5f},
      // The item spans the word's width but only its lower third: by width
      // it would be 1; by area it is a third of the word.
      {"lower third by area", Rect(0, 30, -60, 10), Rect(0, 30, 0, 30), 1.0f / 3},
      {"thin strip inside", Rect(0, 100, 0, 100), Rect(10, 20, 10, 20), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(MeasureOverlapRatio(c.a, c.b), c.ratio, 1e-6);
    EXPECT_NEAR(MeasureOverlapRatio(c.b, c.a), c.ratio, 1e-6) << "symmetric";
  }
}

TEST(WordRegions, LanguageListsJoinTheEngineNames) {
  ScriptedLayoutRecognizer recognizer;
  // Only codes 100 and 6 have a name here. The others used below, 0, 300 and 5, fall back to
  // English, and repeats are kept, so {0, 300} gives the name twice.
  recognizer.languageNames = {{100, L"ChinesePRC+English"}, {6, L"French"}};
  struct Case {
    std::vector<uint32_t> codes;
    std::wstring list;
  };
  const Case cases[] = {
      {{0, 300}, L"English,English"},
      {{6, 100, 5}, L"French,ChinesePRC+English,English"},
      {{100}, L"ChinesePRC+English"},
  };
  for (const Case& c : cases) {
    // Starting from a non-empty string shows that the list is replaced and not appended to.
    std::wstring out = L"before";
    BuildOcrLanguageList(&recognizer, c.codes.data(), c.codes.size(), &out);
    EXPECT_EQ(out, c.list);
  }
  std::wstring kept = L"before";
  BuildOcrLanguageList(&recognizer, nullptr, 0, &kept);
  EXPECT_EQ(kept, L"before") << "no codes leave the list as it was";
  const uint32_t code = 6;
  BuildOcrLanguageList(nullptr, &code, 1, &kept);
  EXPECT_EQ(kept, L"English") << "without an engine every code is English";
}

// Gives each test a real page image at 300 dpi, 2550 x 3300 pixels for the 612 x 792 point page.
// The recognised items themselves come from the scripted recogniser, so what the image shows does
// not decide the results.
class RegionRecognition : public ::testing::Test {
 protected:
  void SetUp() override {
    loaded_ = layout_test::LoadPage(layout_test::OnePagePdf("0 g 72 700 72 20 re f"));
    ASSERT_TRUE(loaded_.page);
    auto builder = std::make_shared<CPageImageBuilder>(loaded_.page);
    image_ = builder->RenderToTempFile(300);
    ASSERT_FALSE(image_.empty());
  }
  // The rendered file is left to the test to delete; gtest calls this after each test of the
  // fixture.
  void TearDown() override { DeleteFileAtPath(image_); }

  layout_test::LoadedPage loaded_;
  std::wstring image_;
};

TEST_F(RegionRecognition, ItemsAreMappedToPageSpaceAndMatchedToTheirWords) {
  ScriptedLayoutRecognizer recognizer;
  // Pixels of the region at 300 dpi (25/6 pixels a point), y down; the
  // region's top-left corner is the words' union's (72, 720).
  auto item = [](const wchar_t* text, float left, float right, float top, float bottom) {
    OcrRegionItem made;
    made.text = text;
    // The value repeats the left edge so that an item can still be told apart once its rectangle
    // has been mapped to page space.
    made.value = static_cast<int32_t>(left);
    made.rect = Rect(left, right, bottom, top);
    return made;
  };
  // One point is 25/6 pixels, so the first word, 72 points wide and 20 high, covers 300 x 83.3
  // pixels. The second starts (300 - 72) x 25/6 = 950 pixels into the region and ends at 1200,
  // with its middle at 1075. The last item starts at 72 + 2000 x 6/25 = 552 points, well right of
  // both words.
  recognizer.regionItems = {
      item(L"a", 0, 300, 0, 250.0f / 3),      // all of the first word
      item(L"r", 950, 1075, 0, 250.0f / 3),   // left half of the second word
      item(L"n", 1075, 1200, 0, 250.0f / 3),  // right half of the second word
      item(L"x", 2000, 2100, 0, 50),          // beside every word
  };
  std::vector<CPdfiumRect> words = {Rect(72, 144, 700, 720), Rect(300, 360, 700, 720)};
  std::vector<std::vector<OcrRegionItem>> result;
  RecognizeWordRegions(&recognizer, L"English", image_, words, &result);

  EXPECT_EQ(recognizer.lastLanguages, L"English");
  // The recogniser is asked once for the union of the words, 72 to 360 by 700 to 720 points. That
  // is 300 to 1500 pixels across and, with y turned down, 300 to about 383.3.
  EXPECT_NEAR(recognizer.lastRegion.left, 300, 1e-3);
  EXPECT_NEAR(recognizer.lastRegion.right, 1500, 1e-3);
  EXPECT_NEAR(recognizer.lastRegion.top, 300, 1e-3) << "3300 - 720 x 300 / 72";
  EXPECT_NEAR(recognizer.lastRegion.bottom, 3300 - 700 * 300.0 / 72, 1e-2);
  // One list for each word, in the order of the words; the item beside them ends up in none.
  ASSERT_EQ(result.size(), 2u);
  ASSERT_EQ(result[0].size(), 1u);
  EXPECT_EQ(result[0][0].text, L"a");
  // Mapping back adds the region's corner: 72 + 300 x 6/25 = 144 on the right and 720 - 83.3 x
  // 6/25 = 700 at the bottom.
  EXPECT_NEAR(result[0][0].rect.left, 72, 1e-3);
  EXPECT_NEAR(result[0][0].rect.right, 144, 1e-3);
  EXPECT_NEAR(result[0][0].rect.bottom, 700, 1e-2);
  EXPECT_NEAR(result[0][0].rect.top, 720, 1e-2);
  ASSERT_EQ(result[1].size(), 2u) << "a word covered by two items gets both";
  EXPECT_EQ(result[1][0].text, L"r");
  EXPECT_EQ(result[1][1].text, L"n");
  EXPECT_EQ(result[1][1].value, 1075);
}

TEST_F(RegionRecognition, WithoutImageOrWordsNothingMatches) {
  ScriptedLayoutRecognizer recognizer;
  recognizer.regionItems = {OcrRegionItem{L"a", 0, Rect(0, 100, 0, 100)}};
  std::vector<std::vector<OcrRegionItem>> result;
  RecognizeWordRegions(&recognizer, L"", image_, {}, &result);
  EXPECT_TRUE(result.empty());
  // With no words the recogniser is not called at all, although the image is there.
  EXPECT_TRUE(recognizer.journal.empty());

  testing::internal::CaptureStdout();
  RecognizeWordRegions(&recognizer, L"", Wide(vantrel::testing::ScratchDir() + "/missing.bmp"),
                       {Rect(0, 10, 0, 10), Rect(20, 30, 0, 10)}, &result);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ximage load image failed. \n");
  // A failed load still sizes the result to the words, so a caller can index it by word and finds
  // empty lists.
  ASSERT_EQ(result.size(), 2u);
  EXPECT_TRUE(result[0].empty());
  EXPECT_TRUE(result[1].empty());
}

TEST(ImageFile, ABmpLoadsWithItsRowsSizeAndResolution) {
  // The red band fills the top 50 points of the page, about 104 of the 1650 pixel rows at 150 dpi,
  // so the image differs between top and bottom.
  layout_test::LoadedPage loaded = layout_test::LoadPage(layout_test::OnePagePdf("1 0 0 rg 0 742 612 50 re f"));
  ASSERT_TRUE(loaded.page);
  auto builder = std::make_shared<CPageImageBuilder>(loaded.page);
  ASSERT_TRUE(builder->Render(true, 150));
  std::string folder = vantrel::testing::ScratchDir();
  ASSERT_TRUE(builder->SaveBitmap(folder + "/page.bmp"));

  CImageFile file(Wide(folder + "/page.bmp"));
  EXPECT_EQ(file.GetWidth(), 1275);
  EXPECT_EQ(file.GetHeight(), 1650);
  EXPECT_EQ(file.GetXDpi(), 150);
  EXPECT_EQ(file.GetYDpi(), 150);
  // Three bytes a pixel make 1275 x 3 = 3825, and BMP rows are padded to a multiple of four, hence
  // 3828.
  EXPECT_EQ(file.GetStride(), 3828);
  ASSERT_TRUE(file.GetRow(0));
  // Valid rows run from 0 to 1649; an index outside them yields null and not a neighbouring row.
  EXPECT_FALSE(file.GetRow(1650));
  EXPECT_FALSE(file.GetRow(-1));
  // Row 0 is the red band at the top; after the flip it is the last row.
  std::vector<uint8_t> top(file.GetRow(0), file.GetRow(0) + 3);
  std::vector<uint8_t> bottom(file.GetRow(1649), file.GetRow(1649) + 3);
  // The flip check below would prove nothing if the two rows were equal to begin with.
  EXPECT_NE(top, bottom);
  file.Flip();
  EXPECT_EQ(std::vector<uint8_t>(file.GetRow(1649), file.GetRow(1649) + 3), top);

  // The right and bottom edges are exclusive, so this is 100 x 50 pixels. After the flip the red
  // band lies in about the last 104 rows, and rows 1600 to 1649 fall inside it.
  ASSERT_TRUE(file.CropToFile(10, 1600, 110, 1650, Wide(folder + "/crop.bmp")));
  image::PixelImage crop;
  ASSERT_EQ(image::Load(folder + "/crop.bmp", image::ImageFormat::kBmp, &crop), image::Status::kOk);
  EXPECT_EQ(crop.Width(), 100);
  EXPECT_EQ(crop.Height(), 50);
  image::Color red = crop.GetPixelColor(50, 25, false);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_FALSE(file.CropToFile(2000, 0, 2100, 10, Wide(folder + "/outside.bmp"))) << "nothing on the image";
  EXPECT_FALSE(file.CropToFile(0, 0, 10, 10, Wide(folder + "/no-such-folder/crop.bmp")));
}

TEST(ImageFile, EmptyPathsAndUnreadableFilesHoldNoPixels) {
  CImageFile none(L"");
  EXPECT_FALSE(none.HasImageObject());
  testing::internal::CaptureStdout();
  CImageFile broken(Wide(vantrel::testing::CorpusPath("dmg-not-a-pdf.pdf")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ximage load image failed. \n");
  // The image object exists even though loading failed, so HasImageObject does not tell whether
  // there are pixels; a width of 0 does.
  EXPECT_TRUE(broken.HasImageObject());
  // Both objects must answer alike, with zeros, null rows and a refused crop, so callers can use
  // one without first asking how it came to be empty.
  for (const CImageFile* file : {&none, &broken}) {
    EXPECT_EQ(file->GetWidth(), 0);
    EXPECT_EQ(file->GetHeight(), 0);
    EXPECT_EQ(file->GetXDpi(), 0);
    EXPECT_EQ(file->GetYDpi(), 0);
    EXPECT_EQ(file->GetStride(), 0);
    EXPECT_FALSE(file->GetRow(0));
    EXPECT_FALSE(file->CropToFile(0, 0, 1, 1, Wide(vantrel::testing::ScratchDir() + "/x.bmp")));
  }
}

}  // namespace
