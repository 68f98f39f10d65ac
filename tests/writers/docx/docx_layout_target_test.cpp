// The Word writer's layout target: its units, the pages it starts (the
// body of every page after the first goes to the part file before the page
// begins) and the body's final section properties.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/writers/docx/docx_builder_fixture.h"
#include "writers/docx/docx_layout_page.h"

namespace {

using namespace vantrel::testing;

TEST(DocxLayoutTarget, ConvertsPointsToTwipsHalfPointsAndSixteenBitColours) {
  DocxBuilder builder;
  ILayoutTarget& target = *builder.target;
  struct {
    float points;
    int32_t twips;
  } lengths[] = {{0.0f, 0},     {0.024f, 0},       {0.025f, 1},       {-0.025f, -1},
                 {-1.3f, -26},  {612.0f, 12240},   {595.28f, 11906},  {0.5f, 10},
                 {-0.3f, -6},   {std::numeric_limits<float>::quiet_NaN(), 0},
                 {1e30f, std::numeric_limits<int32_t>::max()}};
  // Both conversions share one table, as the target uses 20 units a point for layout lengths and
  // for text lengths.
  for (const auto& c : lengths) {
    EXPECT_EQ(target.PointsToUnits(c.points), c.twips) << c.points;
    EXPECT_EQ(target.PointsToTextUnits(c.points), c.twips) << c.points;
  }
  // Font sizes are half-points: 10.25 doubles to 20.5 and gives 21. Truncation or rounding halves
  // to even would give 20 here.
  EXPECT_EQ(target.FontSizeToUnits(10.25f), 21);
  EXPECT_EQ(target.FontSizeToUnits(10.75f), 22);
  // An 8-bit component is clamped to 0..255 and then multiplied by 257, which maps 255 exactly
  // onto 65535. So 128 gives 32896, while 300 is clamped first and gives 65535 too.
  struct {
    int32_t component;
    uint32_t value;
  } colours[] = {{0, 0}, {1, 257}, {128, 32896}, {255, 65535}, {-5, 0}, {300, 65535}};
  for (const auto& c : colours) EXPECT_EQ(target.ColorComponent(c.component), c.value);
  EXPECT_EQ(target.UnitsPerPoint(), 20.0f);
  EXPECT_EQ(target.TextUnitsPerPoint(), 20.0f);
  EXPECT_EQ(target.GetLayoutFamily(), 1u);
  EXPECT_EQ(target.GetKind(), 0u);
  // The page limits are in twips: 31680 is 1584 points or 22 inches, and 144 is 7.2 points.
  EXPECT_EQ(target.GetMaxPageSize(), 31680);
  EXPECT_EQ(target.GetMinPageSize(), 144);
}

// A text line with one plain run of `text` on `page`.
void AddLine(ILayoutPage& page, const std::wstring& text) {
  // A failed ASSERT in a helper leaves only the helper, so the calling test goes on and its own
  // checks must notice the missing text.
  auto line = page.AddTextLine();
  ASSERT_TRUE(line);
  line->SetBounds({1440, 1440, 4320, 1680});
  auto run = line->NewParagraph()->NewRun(0);
  run->SetText(text, 1);
}

TEST(DocxLayoutTarget, StreamsTheBodyOfEachFinishedPageBeforeTheNextPage) {
  DocxBuilder builder(true);
  const std::string file = Narrow(builder.package->GetFolder()) + "/word/document.xml";

  AddLine(*builder.Page(), L"first page");
  // There is no earlier body to write when the first page starts, so the part file must not exist
  // yet.
  EXPECT_FALSE(PathExists(file)) << "the first page saves nothing";
  ASSERT_TRUE(builder.target->GetCurrentParagraph());

  // Starting the second page is what triggers the write, so the file is checked before anything is
  // added to that page.
  auto second = builder.Page();
  ASSERT_TRUE(PathExists(file));
  EXPECT_NE(ReadText(file).find("first page"), std::string::npos);
  // The text must be in one place at a time: once in the file it has to be gone from the body in
  // memory.
  EXPECT_EQ(builder.BodyXml().find("first page"), std::string::npos) << "the page left memory";
  AddLine(*second, L"second page");
  EXPECT_EQ(builder.target->GetPageCount(), 2u);

  std::string docx = builder.Save("streamed.docx");
  ASSERT_FALSE(docx.empty());
  std::string document = ZipEntry(docx, "word/document.xml");
  // A missing text is found at npos, the largest size_t, so losing the first page fails this
  // comparison as well as a wrong order does.
  EXPECT_LT(document.find("first page"), document.find("second page"));
  EXPECT_EQ(DocxPackageProblems(docx), "");
}

TEST(DocxLayoutTarget, FinishWritesTheFinalSectionWithThePendingColumns) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto frame = page->AddTextFrame();
  auto band = frame->NewParagraph();
  // Each line box becomes one column, with its trailing space as the gap and its extent as the
  // width. The last column has no gap after it.
  const DocxPendingColumn columns[] = {{200, 3000}, {200, 3000}, {0, 2800}};
  for (const auto& column : columns) {
    auto box = band->NewLineBox();
    box->NewParagraph()->NewRun(0)->SetText(L"column", 1);
    box->SetTrailingSpace(column.space);
    box->SetLineExtent(column.width);
  }
  // The columns are still pending here, as no later section has taken them, so Finish has to write
  // them into the section it adds.
  builder.target->Finish();

  auto body = builder.Body();
  auto last = Children(body);
  ASSERT_FALSE(last.empty());
  // WordprocessingML keeps the properties of the last section as the last child of the body, so
  // nothing may be appended after them.
  EXPECT_EQ(last.back(), "w:sectPr");
  XmlNodeRecord* section = body->last_node();
  auto cols = Elements(section, "w:cols");
  ASSERT_EQ(cols.size(), 1u);
  // With equal widths off, the widths and gaps come from the single w:col elements, which must
  // follow the order of the boxes.
  EXPECT_EQ(Attr(cols[0], "w:equalWidth"), "off");
  EXPECT_EQ(Attr(cols[0], "w:num"), "3");
  EXPECT_EQ(Attr(cols[0], "w:space"), "0");
  auto col = Elements(cols[0], "w:col");
  ASSERT_EQ(col.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Attr(col[i], "w:space"), std::to_string(columns[i].space));
    EXPECT_EQ(Attr(col[i], "w:w"), std::to_string(columns[i].width));
  }
  // The page's only section, so the one that starts the page.
  EXPECT_EQ(Attr(Elements(section, "w:type")[0], "w:val"), "nextPage");
  // 12240 twips are 612 points, a width of 8.5 inches.
  EXPECT_EQ(Attr(Elements(section, "w:pgSz")[0], "w:w"), "12240");
  EXPECT_FALSE(builder.target->StartPage()) << "a finished target starts no page";
}

TEST(DocxLayoutTarget, AClosedDocumentWithoutPagesHasNoFinalSection) {
  DocxBuilder builder;
  // No page was started, so there is no section to describe and Finish must leave the body without
  // one.
  builder.target->Finish();
  EXPECT_TRUE(builder.Find("w:sectPr").empty());
}

TEST(DocxLayoutTarget, AGonePackageStartsNoPage) {
  auto package = CreateDocxPackage(L"");
  // The target must not keep the package alive: after the caller's pointer is reset, StartPage has
  // to report failure and Finish has to return without touching the package.
  auto target = std::make_shared<CDocxLayoutTarget>(package);
  package.reset();
  EXPECT_FALSE(target->StartPage());
  target->Finish();
}

}  // namespace
