// The page builder: the page's size, margins and text direction in the
// document's page setup and the page's section, the section and the
// bookmark of every page, and where the page's objects go.

#include <gtest/gtest.h>

#include "tests/writers/docx/docx_builder_fixture.h"
#include "writers/docx/docx_layout_page.h"

namespace {

using namespace vantrel::testing;

XmlNodeRecord* Child(XmlNodeRecord* node, const char* name) {
  auto found = Elements(node, name);
  return found.empty() ? nullptr : found[0];
}

// The w:sectPr elements of the body once the document is finished.
std::vector<XmlNodeRecord*> FinishedSections(DocxBuilder& builder) {
  builder.target->Finish();
  return builder.Find("w:sectPr");
}

TEST(DocxPageBuilder, TheTopMarginIsWrittenAsItIs) {
  struct {
    int32_t set, stored;
  } cases[] = {{1440, 1440}, {15, 15}, {0, 0}, {-20, 0}};
  for (const auto& c : cases) {
    DocxBuilder builder;
    auto page = builder.Page();
    page->SetTopMargin(c.set);
    EXPECT_EQ(page->GetTopMargin(), c.stored) << c.set;
    EXPECT_EQ(builder.package->GetDocumentPart()->GetPageSetup()->top, c.stored);
    auto sections = FinishedSections(builder);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(Attr(Child(sections[0], "w:pgMar"), "w:top"), std::to_string(c.stored));
  }
}

TEST(DocxPageBuilder, PageSidesStopAt31768Twips) {
  DocxBuilder builder;
  auto page = builder.Page(40000, 40000);
  EXPECT_EQ(page->GetPageSize(), (LayoutPageSize{31768, 31768}));
  auto sections = FinishedSections(builder);
  ASSERT_EQ(sections.size(), 1u);
  XmlNodeRecord* size = Child(sections[0], "w:pgSz");
  EXPECT_EQ(Attr(size, "w:w"), "31768");
  EXPECT_EQ(Attr(size, "w:h"), "31768");
}

TEST(DocxPageBuilder, AnUprightPageAfterAVerticalOneHasNoVerticalDirection) {
  DocxBuilder builder;
  auto first = builder.Page();
  first->SetVertical(1);
  EXPECT_EQ(first->IsVertical(), 1);
  // The exporter calls SetVertical only for pages with a main frame.
  auto second = builder.Page();
  EXPECT_EQ(builder.package->GetDocumentPart()->GetPageSetup()->textDirection, 1);
  auto third = builder.Page();
  third->SetVertical(1);
  third->SetVertical(0);

  auto sections = FinishedSections(builder);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(Attr(Child(sections[0], "w:textDirection"), "w:val"), "tbRl");
  EXPECT_EQ(Child(sections[1], "w:textDirection"), nullptr);
  EXPECT_EQ(Child(sections[2], "w:textDirection"), nullptr);
}

// One new-page section per page, ending in the page's last paragraph, with
// the page's own size; the page's first paragraph carries its bookmark, and
// a page without paragraphs gets one.
TEST(DocxPageBuilder, EveryPageIsOneNewPageSectionEndingInItsLastParagraph) {
  DocxBuilder builder;
  auto page = builder.Page(12240, 15840);
  auto frame = page->AddTextFrame();
  auto columns = frame->NewParagraph();
  auto column = columns->NewLineBox();
  column->NewParagraph();
  column->NewParagraph();
  column.reset();
  columns.reset();
  frame.reset();
  builder.Page(15840, 12240);
  builder.Page(11906, 16838);
  auto sections = FinishedSections(builder);
  auto paragraphs = Elements(builder.Body(), "w:p");
  // Two text paragraphs, then one paragraph made for the empty second page;
  // the third page's section is the body's own.
  ASSERT_EQ(paragraphs.size(), 4u);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(Child(paragraphs[0], "w:sectPr"), nullptr);
  EXPECT_EQ(Child(paragraphs[1], "w:sectPr"), sections[0]);
  EXPECT_EQ(Child(paragraphs[2], "w:sectPr"), sections[1]);
  EXPECT_EQ(sections[2]->parent(), builder.Body());
  const char* widths[] = {"12240", "15840", "11906"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Attr(Child(sections[i], "w:type"), "w:val"), "nextPage") << i;
    EXPECT_EQ(Attr(Child(sections[i], "w:pgSz"), "w:w"), widths[i]) << i;
    EXPECT_EQ(Attr(Child(sections[i], "w:pgMar"), "w:gutter"), "0") << i;
  }
  const size_t marked[] = {0, 2, 3};
  for (size_t i = 0; i < 3; ++i) {
    XmlNodeRecord* start = Child(paragraphs[marked[i]], "w:bookmarkStart");
    EXPECT_EQ(Attr(start, "w:name"), "_bookmark" + std::to_string(i));
    EXPECT_EQ(Attr(start, "w:id"), std::to_string(i));
    EXPECT_EQ(Attr(Child(paragraphs[marked[i]], "w:bookmarkEnd"), "w:id"), std::to_string(i));
  }
  EXPECT_EQ(Child(paragraphs[1], "w:bookmarkStart"), nullptr);
  EXPECT_EQ(DocxPackageProblems(builder.Save("page-sections.docx")), "");
}

// The page's floating objects, floating tables among them, and its first
// text share one paragraph, so that nothing of the page's own takes room
// before the text.
TEST(DocxPageBuilder, TheFirstTextGoesOnInTheAnchorParagraph) {
  for (bool table : {false, true}) {
    DocxBuilder builder;
    auto page = builder.Page();
    page->AddShape();
    if (table) page->AddTable();
    auto frame = page->AddTextFrame();
    auto columns = frame->NewParagraph();
    auto column = columns->NewLineBox();
    auto paragraph = column->NewParagraph();
    ASSERT_TRUE(paragraph);
    EXPECT_EQ(Children(builder.Body()), (std::vector<std::string>{"w:p"})) << table;
    XmlNodeRecord* text = builder.Body()->first_node("w:p");
    EXPECT_EQ(Elements(text, "w:pict").size(), table ? 2u : 1u) << table;
    auto paragraphs = Elements(builder.Body(), "w:p");
    EXPECT_EQ(Attr(Child(paragraphs[0], "w:bookmarkStart"), "w:name"), "_bookmark0");
  }
}

// The page's floating objects share its anchor paragraph, a floating
// table in a text box of its own among them (never straight after the
// previous page's section paragraph, where LibreOffice prints it on that
// page).
TEST(DocxPageBuilder, FloatingObjectsAndTablesShareOneAnchorParagraph) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto table = page->AddTable();
  ASSERT_TRUE(table);
  EXPECT_EQ(Children(builder.Body()), (std::vector<std::string>{"w:p"}));

  auto shape = page->AddShape();
  auto line = page->AddTextLine();
  auto group = page->AddGroup();
  EXPECT_EQ(Children(builder.Body()), (std::vector<std::string>{"w:p"}));
  auto runs = Elements(builder.Body()->first_node(), "w:r");
  ASSERT_EQ(runs.size(), 1u) << "all floating objects in the one run";
  EXPECT_EQ(Elements(runs[0], "w:pict").size(), 4u);
  EXPECT_EQ(Elements(runs[0], "w:tbl").size(), 1u);
  EXPECT_EQ(Attr(Elements(runs[0], "v:group")[0], "id"), "group4");
}

}  // namespace
