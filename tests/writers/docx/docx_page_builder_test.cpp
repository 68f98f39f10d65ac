// The page builder: the page's size, margins and text direction in its
// section and in the document's page setup, the two sections and the
// bookmark of every page, and where the page's objects go.

#include <gtest/gtest.h>

#include "tests/writers/docx/docx_builder_fixture.h"
#include "writers/docx/docx_layout_page.h"
#include "writers/docx/wml/section_properties.h"

namespace {

using namespace vantrel::testing;

XmlNodeRecord* SectionOf(ILayoutPage& page) {
  return static_cast<CDocxLayoutPage&>(page).GetSectionProperties()->GetNode();
}

XmlNodeRecord* Child(XmlNodeRecord* node, const char* name) {
  auto found = Elements(node, name);
  return found.empty() ? nullptr : found[0];
}

TEST(DocxPageBuilder, TheTopMarginGivesBackTheAnchorLine) {
  struct {
    int32_t set, stored;
  } cases[] = {{1440, 1426}, {15, 1}, {14, 0}, {10, 0}, {-20, 0}};
  for (const auto& c : cases) {
    DocxBuilder builder;
    auto page = builder.Page();
    page->SetTopMargin(c.set);
    EXPECT_EQ(page->GetTopMargin(), c.stored) << c.set;
    EXPECT_EQ(Attr(Child(SectionOf(*page), "w:pgMar"), "w:top"), std::to_string(c.stored));
    EXPECT_EQ(builder.package->GetDocumentPart()->GetPageSetup()->top, c.stored);
  }
}

TEST(DocxPageBuilder, PageSidesStopAt31768Twips) {
  DocxBuilder builder;
  auto page = builder.Page(40000, 40000);
  EXPECT_EQ(page->GetPageSize(), (LayoutPageSize{31768, 31768}));
  XmlNodeRecord* size = Child(SectionOf(*page), "w:pgSz");
  EXPECT_EQ(Attr(size, "w:w"), "31768");
  EXPECT_EQ(Attr(size, "w:h"), "31768");
  page->SetPageSize({12240, 15840});
  EXPECT_EQ(AttributeNames(CXmlNode(nullptr, size)), (std::vector<std::string>{"w:h", "w:w"}));
  EXPECT_EQ(Attr(size, "w:h"), "15840");
}

TEST(DocxPageBuilder, AnUprightPageAfterAVerticalOneHasNoVerticalDirection) {
  DocxBuilder builder;
  auto first = builder.Page();
  first->SetVertical(1);
  EXPECT_EQ(Attr(Child(SectionOf(*first), "w:textDirection"), "w:val"), "tbRl");
  EXPECT_EQ(first->IsVertical(), 1);

  // The exporter calls SetVertical only for pages with a main frame.
  auto second = builder.Page();
  EXPECT_EQ(Child(SectionOf(*second), "w:textDirection"), nullptr);
  EXPECT_EQ(builder.package->GetDocumentPart()->GetPageSetup()->textDirection, 1);

  auto third = builder.Page();
  third->SetVertical(1);
  third->SetVertical(0);
  EXPECT_EQ(Child(SectionOf(*third), "w:textDirection"), nullptr);

  // The first page's content section, closed on the second page, stays
  // vertical.
  auto sections = builder.Find("w:sectPr");
  ASSERT_GE(sections.size(), 3u);
  EXPECT_EQ(Attr(Child(sections[0], "w:textDirection"), "w:val"), "tbRl");
  EXPECT_EQ(Attr(Child(sections[1], "w:type"), "w:val"), "continuous");
  EXPECT_EQ(Attr(Child(sections[1], "w:textDirection"), "w:val"), "tbRl");
  EXPECT_EQ(Child(sections[2], "w:textDirection"), nullptr);
}

TEST(DocxPageBuilder, EveryPageIsANextPageSectionWithItsBookmarkThenAContinuousOne) {
  DocxBuilder builder;
  builder.Page(12240, 15840);
  builder.Page(15840, 12240);
  auto paragraphs = Elements(builder.Body(), "w:p");
  // Page 0's section paragraph, page 0's closing paragraph, page 1's
  // section paragraph.
  ASSERT_EQ(paragraphs.size(), 3u);
  auto first = Child(paragraphs[0], "w:sectPr");
  EXPECT_EQ(Attr(Child(first, "w:type"), "w:val"), "nextPage");
  EXPECT_EQ(Attr(Child(paragraphs[0], "w:bookmarkStart"), "w:name"), "_bookmark0");
  EXPECT_EQ(Attr(Child(paragraphs[0], "w:bookmarkStart"), "w:id"), "0");
  EXPECT_EQ(Attr(Child(paragraphs[0], "w:bookmarkEnd"), "w:id"), "0");
  EXPECT_EQ(Attr(Child(first, "w:pgMar"), "w:gutter"), "0");

  auto closing = Child(paragraphs[1], "w:sectPr");
  EXPECT_EQ(Attr(Child(closing, "w:type"), "w:val"), "continuous");
  EXPECT_EQ(Attr(Child(closing, "w:pgSz"), "w:w"), "12240") << "the first page's size";
  EXPECT_EQ(Child(paragraphs[1], "w:bookmarkStart"), nullptr);

  auto second = Child(paragraphs[2], "w:sectPr");
  EXPECT_EQ(Attr(Child(second, "w:type"), "w:val"), "nextPage");
  EXPECT_EQ(Attr(Child(second, "w:pgSz"), "w:w"), "15840");
  EXPECT_EQ(Attr(Child(paragraphs[2], "w:bookmarkStart"), "w:name"), "_bookmark1");
  // Anchor paragraphs: an exact line of 14 twips, centred.
  for (auto* p : paragraphs) {
    EXPECT_EQ(Attr(p, "w:rsidR"), "003B16EC");
    EXPECT_EQ(Attr(Child(p, "w:spacing"), "w:line"), "14");
    EXPECT_EQ(Attr(Child(p, "w:spacing"), "w:lineRule"), "exact");
    EXPECT_EQ(Attr(Child(p, "w:jc"), "w:val"), "center");
  }
}

TEST(DocxPageBuilder, FloatingObjectsShareOneAnchorParagraphTablesDoNot) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto table = page->AddTable();
  ASSERT_TRUE(table);
  // The table follows the section paragraph directly.
  EXPECT_EQ(Children(builder.Body()), (std::vector<std::string>{"w:p", "w:tbl"}));

  auto shape = page->AddShape();
  auto line = page->AddTextLine();
  auto group = page->AddGroup();
  EXPECT_EQ(Children(builder.Body()), (std::vector<std::string>{"w:p", "w:tbl", "w:p"}));
  auto runs = Elements(builder.Body()->last_node(), "w:r");
  ASSERT_EQ(runs.size(), 1u) << "all floating objects in the one run";
  EXPECT_EQ(Elements(runs[0], "w:pict").size(), 3u);
  EXPECT_EQ(Attr(Elements(runs[0], "v:group")[0], "id"), "group3");
}

}  // namespace
