// Region pictures and their undo command, the text-page and search
// references, and number texts.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/number_text.h"
#include "pdf/model/region_picture.h"
#include "pdf/model/region_picture_command.h"
#include "pdf/model/text_find_ref.h"
#include "pdf/model/text_page_ref.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::SaveToBytes;
using model_test::ScratchFile;

std::shared_ptr<CEnginePage> ParsedPage(CEngineDocument& document, int index) {
  std::shared_ptr<CEnginePage> page = document.GetPage(index);
  EXPECT_TRUE(page && page->ParseContent());
  return page;
}

TEST(RegionPictureTest, RegionOfTenByTwentyPointsAtFourIsFortyByEightyPixels) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-text-lists.pdf"), 0);
  std::shared_ptr<CEnginePage> page = ParsedPage(document, 0);
  const CPdfiumRect rect = CPdfiumRect::FromLRTB(100, 110, 700, 680);
  std::unique_ptr<CPdfiumImageObject> picture = RenderPageRegionPicture(page->GetPlatformPage(), rect, 4.0f);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetImage()->GetPixelWidth(), 40u);
  EXPECT_EQ(picture->GetImage()->GetPixelHeight(), 80u);
  const CPdfiumMatrix m = picture->GetMatrix();
  EXPECT_EQ(std::vector<float>({m.a, m.b, m.c, m.d, m.e, m.f}), std::vector<float>({10, 0, 0, 20, 100, 680}));
}

TEST(RegionPictureHostileTest, HugeAndEmptyRegionsGiveNoPicture) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-text-lists.pdf"), 0);
  std::shared_ptr<CEnginePage> page = ParsedPage(document, 0);
  const CPdfiumRect cases[] = {
      CPdfiumRect::FromLRTB(0, 1e7f, 1e7f, 0),     // far past the pixel limits
      CPdfiumRect::FromLRTB(0, 20000, 20000, 0),   // each side allowed, the total not
      CPdfiumRect::FromLRTB(10, 10, 20, 20),       // no pixels
      CPdfiumRect::FromLRTB(50, 10, 10, 50),       // inverted
      CPdfiumRect::FromLRTB(0, std::numeric_limits<float>::infinity(), 10, 0),
  };
  for (const CPdfiumRect& rect : cases) {
    EXPECT_EQ(RenderRegionImage(page->GetPlatformPage(), rect, 4.0f), nullptr);
  }
  EXPECT_EQ(RenderRegionImage(nullptr, CPdfiumRect::FromLRTB(0, 10, 10, 0), 4.0f), nullptr);
}

// Saves the document with its page content generated from the objects.
std::string SaveRegenerated(CEngineDocument& document, CEnginePage* page, const std::string& name) {
  CPageContentGenerator generator(page->GetPlatformPage(), false);
  generator.GenerateContent();
  std::vector<uint8_t> bytes;
  EXPECT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
  return ScratchFile(name, bytes);
}

TEST(RegionPictureTest, CommandAppliesRevertsAndReapplies) {
  for (int rotate : {0, 270, -90}) {
    SCOPED_TRACE(rotate);
    std::vector<std::string> bodies = model_test::SimplePages(1);
    const std::string content = "0 0 1 rg 20 20 100 50 re f 1 0 0 rg 150 100 60 60 re f";
    bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Rotate " + std::to_string(rotate) +
                " /Contents 4 0 R >>";
    bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    const std::string pdf = model_test::BuildPdf(bodies).bytes;
    const std::string source = ScratchFile("region-source.pdf", std::vector<uint8_t>(pdf.begin(), pdf.end()));
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, pdf), 0);
    std::shared_ptr<CEnginePage> page = ParsedPage(document, 0);
    CPdfiumPage* platform = page->GetPlatformPage();
    const size_t before = platform->GetCount();
    int calls = 0;
    auto command = page->CreateRegionPictureCommand(CPdfiumRect::FromLRTB(10, 250, 190, 10),
                                                    [&](CPdfiumPage*, const CPdfiumRect&) { return ++calls > 0; });
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->Apply());
    EXPECT_EQ(platform->GetCount(), before + 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(command->Revert());
    EXPECT_EQ(platform->GetCount(), before);
    EXPECT_TRUE(command->Apply());
    EXPECT_EQ(platform->GetCount(), before + 1);
    EXPECT_EQ(calls, 1);
    // The picture over the region draws what was there.
    const std::string saved = SaveRegenerated(document, page.get(), "region.pdf");
    const auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(saved, 1, 72),
                                                       vantrel::testing::PdftoppmPage(source, 1, 72));
    EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.meanDifference;
  }
}

TEST(RegionPictureTest, RefusingCallbackLeavesThePage) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-text-lists.pdf"), 0);
  std::shared_ptr<CEnginePage> page = ParsedPage(document, 0);
  const size_t before = page->GetPlatformPage()->GetCount();
  auto command = page->CreateRegionPictureCommand(CPdfiumRect::FromLRTB(0, 50, 50, 0),
                                                  [](CPdfiumPage*, const CPdfiumRect&) { return false; });
  EXPECT_FALSE(command->Apply());
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), before);
  EXPECT_TRUE(command->Revert());
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), before);
}

TEST(TextPageRefTest, QueriesAndSearch) {
  CTextPageRef empty;
  EXPECT_EQ(empty.GetUnicode(0), 0);
  EXPECT_EQ(empty.CountChars(), 0);
  EXPECT_EQ(empty.GetCharIndexAtPos(0, 0, 1, 1), -3);
  EXPECT_EQ(empty.GetCharIndexFromTextIndex(0), -1);
  EXPECT_EQ(empty.CountRangeRects(0, -1), 0);
  EXPECT_EQ(empty.GetRangeRect(0), CPdfiumRect());
  CPdfiumWideString untouched(L"kept");
  empty.GetPageText(0, -1, &untouched);
  EXPECT_EQ(untouched, CPdfiumWideString(L"kept"));

  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-text-lists.pdf"), 0);
  std::shared_ptr<CEnginePage> page = document.GetPage(0);
  CTextPageRef ref;
  ASSERT_TRUE(ref.Create(page.get()));
  EXPECT_GT(ref.CountChars(), 0);
  CPdfiumWideString text;
  ref.GetPageText(0, -1, &text);
  // Text and character indices are one: the page text holds a character
  // per index.
  EXPECT_EQ(static_cast<int>(text.GetLength()), ref.CountChars());
  EXPECT_EQ(ref.GetCharIndexFromTextIndex(3), 3);
  EXPECT_EQ(ref.GetCharIndexFromTextIndex(ref.CountChars()), -1);
  EXPECT_EQ(ref.GetCharIndexFromTextIndex(-1), -1);
  // The first character's rectangles: one, holding its box.
  ASSERT_EQ(ref.CountRangeRects(0, 1), 1);
  float left = 0, top = 0, right = 0, bottom = 0;
  ref.GetCharBox(0, &left, &top, &right, &bottom);
  const CPdfiumRect first = ref.GetRangeRect(0);
  EXPECT_NEAR(first.left, left, 0.5);
  EXPECT_NEAR(first.right, right, 0.5);
  EXPECT_EQ(ref.GetRangeRect(1), CPdfiumRect());
  const std::string expected = vantrel::testing::RunTool(
      {"pdftotext", "-f", "1", "-l", "1", vantrel::testing::CorpusPath("rl-text-lists.pdf"), "-"}).output;
  // The first word pdftotext reads is in our text too.
  const std::string firstWord = expected.substr(0, expected.find_first_of(" \n"));
  ASSERT_FALSE(firstWord.empty());
  const std::wstring wide(firstWord.begin(), firstWord.end());
  EXPECT_NE(std::wstring(text.c_str()).find(wide), std::wstring::npos);

  EXPECT_EQ(CTextFindRef::SearchFlags(true, true), 3);
  EXPECT_EQ(CTextFindRef::SearchFlags(false, false), 0);
  CTextFindRef find;
  ASSERT_TRUE(find.Create(page.get()));
  ASSERT_TRUE(find.FindFirst(CPdfiumWideString(wide.c_str()), true, false, 0));
  EXPECT_GE(find.GetMatchRects(), 1);
  EXPECT_EQ(find.GetMatchText(0, 0), CPdfiumWideString(wide.c_str()));
  const CPdfiumRect outside = find.GetMatchRect(5);
  EXPECT_EQ(std::vector<float>({outside.left, outside.top, outside.right, outside.bottom}),
            std::vector<float>(4, 0.0f));
}

TEST(NumberTextTest, FormatAndTrim) {
  struct Case {
    int precision;
    wchar_t separator;
    double value;
    bool trim;
    const wchar_t* text;
  };
  const Case cases[] = {
      {2, L'.', 2.5, true, L"2.5"},       {0, L'.', 250, true, L"250"},
      {3, L'.', 12, true, L"12."},        {2, L'.', 1234.5, false, L"1,234.50"},
      {1, L',', 3.25, false, L"3,2"},     {2, L'.', 0.5, false, L"0.50"},
  };
  for (const Case& c : cases) {
    std::wostringstream out;
    FormatNumberText(out, c.precision, c.separator, c.value);
    std::wstringbuf buffer(out.str());
    EXPECT_EQ(TrimNumberText(buffer, c.trim), c.text) << c.value;
  }
}

}  // namespace
