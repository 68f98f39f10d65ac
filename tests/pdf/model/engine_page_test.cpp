// Page attributes of the engine page: box fallbacks through inheritance,
// rotation, user unit, tab order, last-modified date, thumbnails and
// actions, their setters, and the content-merge and rotation helpers.

#include <gtest/gtest.h>

#include <cmath>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"

namespace {

using model_test::BuildPdf;
using model_test::LoadBytes;

// Catalog 1, Pages 2 (MediaBox, Rotate 270) holding page 3 and the page
// `page` (object 4).
class PageFixture : public ::testing::Test {
 protected:
  void Load(const std::string& page, const std::string& extra = "") {
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 612 792] /Rotate 270 >>",
        "<< /Type /Page /Parent 2 0 R >>",
        "<< /Type /Page /Parent 2 0 R " + page + " >>",
    };
    if (!extra.empty()) bodies.push_back(extra);
    ASSERT_EQ(LoadBytes(document_, BuildPdf(bodies).bytes), kEngineLoadSuccess);
    page_ = document_.GetPage(1);
    ASSERT_TRUE(page_);
  }

  CEngineDocument document_;
  std::shared_ptr<CEnginePage> page_;
};

void ExpectRect(const CPdfiumRect& rect, float l, float b, float r, float t) {
  EXPECT_EQ(rect, CPdfiumRect::FromPdfArray(l, b, r, t));
}

TEST_F(PageFixture, BoxesFallBackThroughTheChain) {
  struct Case {
    const char* page;
    int code;
    CPdfiumRect box;
  };
  const CPdfiumRect letter = CPdfiumRect::FromPdfArray(0, 0, 612, 792);
  const CPdfiumRect crop = CPdfiumRect::FromPdfArray(10, 20, 300, 400);
  const CPdfiumRect none;
  const Case cases[] = {
      {"", kEngineMediaBox, letter},
      {"", kEngineCropBox, letter},
      {"", kEngineBleedBox, letter},
      {"/CropBox [10 20 300 400]", kEngineTrimBox, crop},
      {"/CropBox [10 20 300 400] /ArtBox [1 2 3 4]", kEngineArtBox, CPdfiumRect::FromPdfArray(1, 2, 3, 4)},
      {"/BleedBox 5", kEngineBleedBox, none},
      {"/CropBox /Wrong", kEngineTrimBox, none},
      {"/MediaBox [0 0 100 200]", kEngineCropBox, CPdfiumRect::FromPdfArray(0, 0, 100, 200)},
      {"/MediaBox 5 0 R", kEngineMediaBox, CPdfiumRect::FromPdfArray(5, 6, 7, 8)},
      {"/MediaBox [0 0 1]", kEngineMediaBox, none},
      {"", 5, none},
      {"", -1, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " code " + std::to_string(c.code));
    CEngineDocument document;
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>",
        std::string("<< /Type /Page /Parent 2 0 R ") + c.page + " >>",
        "[]",
        "[5 6 7 8]",
    };
    ASSERT_EQ(LoadBytes(document, BuildPdf(bodies).bytes), kEngineLoadSuccess);
    EXPECT_EQ(document.GetPage(0)->GetBox(c.code), c.box);
  }
}

TEST_F(PageFixture, SettersWriteThePageItself) {
  Load("");
  page_->SetCropBox(1, 2, 3, 4);
  page_->SetArtBox(5, 6, 7, 8);
  ExpectRect(page_->GetCropBox(), 1, 2, 3, 4);
  ExpectRect(page_->GetArtBox(), 5, 6, 7, 8);
  ExpectRect(page_->GetBleedBox(), 1, 2, 3, 4);
  page_->SetMediaBox(0, 0, 50, 60);
  page_->SetBleedBox(0, 0, 9, 9);
  page_->SetTrimBox(0, 0, 8, 8);
  ExpectRect(page_->GetMediaBox(), 0, 0, 50, 60);
  ExpectRect(page_->GetTrimBox(), 0, 0, 8, 8);
  // The parent's value is not touched.
  ExpectRect(document_.GetPage(0)->GetMediaBox(), 0, 0, 612, 792);
}

TEST_F(PageFixture, RotationIsInheritedAndSetOnThePage) {
  Load("");
  EXPECT_EQ(page_->GetRotate(), 270);
  page_->SetRotate(90);
  EXPECT_EQ(page_->GetRotate(), 90);
  EXPECT_EQ(page_->GetPageDict()->GetIntegerFor("Rotate"), 90);
  EXPECT_EQ(document_.GetPage(0)->GetRotate(), 270);
  const CPdfiumObject* own = page_->GetPageDict()->GetObjectFor("Rotate");
  page_->SetRotate(450);
  EXPECT_EQ(page_->GetPageDict()->GetObjectFor("Rotate"), own);
  EXPECT_EQ(page_->GetRotate(), 450);
}

TEST_F(PageFixture, SharedRotateNumberIsNotChangedInPlace) {
  Load("/Rotate 5 0 R", "90");
  EXPECT_EQ(page_->GetRotate(), 90);
  page_->SetRotate(180);
  EXPECT_EQ(page_->GetRotate(), 180);
  EXPECT_EQ(document_.GetPdfDocument()->GetOrParseIndirectObject(5)->GetInteger(), 90);
}

TEST_F(PageFixture, UserUnitTabsDatesAndActions) {
  Load("/Tabs /X /AA << /O << /S /JavaScript >> >>");
  EXPECT_FLOAT_EQ(page_->GetUserUnit(), 1.0f);
  page_->SetUserUnit(2.5f);
  EXPECT_FLOAT_EQ(page_->GetUserUnit(), 2.5f);
  page_->SetUserUnit(3.0f);
  EXPECT_FLOAT_EQ(page_->GetUserUnit(), 3.0f);

  EXPECT_EQ(page_->GetTabs(), kEngineTabsNone);
  const std::pair<int, const char*> tabs[] = {{1, "W"}, {2, "S"}, {3, "R"}, {4, "C"}};
  for (const auto& [code, name] : tabs) {
    page_->SetTabs(code);
    EXPECT_EQ(page_->GetPageDict()->GetNameFor("Tabs"), name);
    EXPECT_EQ(page_->GetTabs(), code);
  }
  page_->SetTabs(5);
  page_->SetTabs(0);
  EXPECT_EQ(page_->GetTabs(), kEngineTabsColumn);

  EXPECT_TRUE(page_->GetLastModified().IsEmpty());
  page_->SetLastModified("D:20250101");
  EXPECT_EQ(page_->GetLastModified(), "D:20250101");

  ASSERT_NE(page_->GetAdditionalActions(), nullptr);
  EXPECT_TRUE(page_->GetAdditionalActions()->KeyExist("O"));
  EXPECT_EQ(document_.GetPage(0)->GetAdditionalActions(), nullptr);
}

TEST_F(PageFixture, EmptyAndNonNameTabs) {
  for (const char* tabs : {"/Tabs ()", "/Tabs 3", "/Tabs /"}) {
    CEngineDocument document;
    std::vector<std::string> bodies = model_test::SimplePages(1);
    bodies[2] = std::string("<< /Type /Page /Parent 2 0 R ") + tabs + " >>";
    ASSERT_EQ(LoadBytes(document, BuildPdf(bodies).bytes), kEngineLoadSuccess);
    EXPECT_EQ(document.GetPage(0)->GetTabs(), kEngineTabsNone) << tabs;
  }
}

TEST_F(PageFixture, Thumbnails) {
  Load("/Thumb 5 0 R", "<< /Length 3 >>\nstream\nold\nendstream");
  CPdfiumStream replacement;
  const std::string bytes = "new thumbnail";
  replacement.SetData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false);
  page_->SetThumb(&replacement);
  std::vector<uint8_t> data;
  ASSERT_TRUE(page_->GetThumb()->AsStream()->GetDecodedData(1024, &data));
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  EXPECT_EQ(page_->GetThumb()->GetObjNum(), 5u);

  // Without a thumbnail the copy becomes a new indirect stream.
  std::shared_ptr<CEnginePage> other = document_.GetPage(0);
  EXPECT_EQ(other->GetThumb(), nullptr);
  other->SetThumb(&replacement);
  ASSERT_NE(other->GetThumb(), nullptr);
  EXPECT_NE(other->GetThumb()->GetObjNum(), 0u);
  EXPECT_NE(other->GetThumb(), &replacement);
  EXPECT_TRUE(other->GetPageDict()->GetObjectFor("Thumb")->IsReference());
}

TEST(EnginePage, PageRectAndMatrixOfARotatedCorpusPage) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-rotation.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> page = document.GetPage(2);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetRotate(), 90);
  const CPdfiumRect rect = page->GetPageRect();
  EXPECT_NEAR(rect.Width(), 595.276, 0.01);
  // A quarter turn: the displayed page is as wide as the paper is tall.
  const CPdfiumRect shown = page->GetPageMatrix().TransformRect(rect);
  EXPECT_NEAR(shown.left, 0, 0.01);
  EXPECT_NEAR(shown.bottom, 0, 0.01);
  EXPECT_NEAR(shown.right, 841.89, 0.01);
  EXPECT_NEAR(shown.top, 595.276, 0.01);
}

TEST(EnginePage, MergeContentStreams) {
  CEngineDocument document;
  document.CreateNew();
  CPdfiumDocument* objects = document.GetPdfDocument();
  auto makeStream = [&](const std::string& text) {
    auto* stream = objects->NewIndirect<CPdfiumStream>();
    stream->SetData(reinterpret_cast<const uint8_t*>(text.data()), text.size(), false);
    return stream;
  };
  auto read = [](const CPdfiumStream* stream) {
    std::vector<uint8_t> data;
    EXPECT_TRUE(stream->GetDecodedData(1024, &data));
    return std::string(data.begin(), data.end());
  };
  CPdfiumArray three;
  for (const char* text : {"q", "1 0 0 1 5 5 cm", "Q"}) three.Append(makeStream(text), objects);
  CPdfiumStream* merged = MergeContentStreams(&three, objects);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(read(merged), "q 1 0 0 1 5 5 cm Q");
  EXPECT_NE(merged->GetObjNum(), 0u);
  EXPECT_EQ(merged->GetModified(), 1u);

  CPdfiumArray gap;
  gap.AppendNew<CPdfiumNumber>(0);
  gap.Append(makeStream("BT"), objects);
  EXPECT_EQ(read(MergeContentStreams(&gap, objects)), " BT");
  EXPECT_EQ(MergeContentStreams(nullptr, objects), nullptr);
  EXPECT_EQ(MergeContentStreams(&gap, nullptr), nullptr);
}

TEST(EnginePage, RotateMatrixAroundKeepsTheCentre) {
  const CPdfiumMatrix shift(1, 0, 0, 1, 10, 0);
  const CPdfiumMatrix rotated = RotateMatrixAround(shift, 90, 110, 50);
  // The given matrix applies first: (100, 50) moves to the centre (110, 50).
  const CPdfiumPoint centre = rotated.Transform({100, 50});
  EXPECT_NEAR(centre.x, 110, 1e-3);
  EXPECT_NEAR(centre.y, 50, 1e-3);
  const CPdfiumPoint right = rotated.Transform({101, 50});
  EXPECT_NEAR(right.x, 110, 1e-3);
  EXPECT_NEAR(right.y, 51, 1e-3);
}

}  // namespace
