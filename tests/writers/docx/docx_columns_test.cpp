// Text frames in column sections: one column set per band, a column break
// before every column after the first, the columns' widths and spaces in
// the section that closes the band, at the next band, the next page or
// the end of the document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/writers/docx/docx_builder_fixture.h"

namespace {

using namespace vantrel::testing;

XmlNodeRecord* Child(XmlNodeRecord* node, const char* name, size_t index = 0) {
  auto found = Elements(node, name);
  return found.size() > index ? found[index] : nullptr;
}

struct Column {
  int32_t space, width;
  std::vector<std::wstring> paragraphs;
};

void AddBand(ITextFrameTarget& frame, const std::vector<Column>& columns) {
  auto band = frame.NewParagraph();
  for (const Column& column : columns) {
    auto box = band->NewLineBox();
    for (const std::wstring& text : column.paragraphs) {
      box->NewParagraph()->NewRun(0)->SetText(text, 1);
    }
    box->SetTrailingSpace(column.space);
    box->SetLineExtent(column.width);
  }
}

// The section properties that close the paragraph holding `text`.
XmlNodeRecord* SectionAfter(const DocxBuilder& builder, const std::string& text) {
  bool seen = false;
  for (auto* p : Elements(builder.Body(), "w:p")) {
    if (TextOf(p).find(text) != std::string::npos) seen = true;
    if (seen && Child(p, "w:sectPr")) return Child(p, "w:sectPr");
  }
  XmlNodeRecord* last = builder.Body()->last_node();
  return seen && last && std::string_view(last->name(), last->name_size()) == "w:sectPr" ? last : nullptr;
}

TEST(DocxColumns, ThreeColumnsCloseWithTheirWidthsAndSpaces) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto frame = page->AddTextFrame();
  AddBand(*frame, {{200, 3000, {L"a1", L"a2"}}, {200, 3000, {L"b1"}}, {0, 2800, {L"c1"}}});
  AddBand(*frame, {{0, 8640, {L"after"}}});

  XmlNodeRecord* section = SectionAfter(builder, "c1");
  ASSERT_TRUE(section);
  XmlNodeRecord* cols = Child(section, "w:cols");
  EXPECT_EQ(Attr(cols, "w:equalWidth"), "off");
  EXPECT_EQ(Attr(cols, "w:num"), "3");
  EXPECT_EQ(Attr(cols, "w:space"), "0");
  auto col = Elements(cols, "w:col");
  ASSERT_EQ(col.size(), 3u);
  EXPECT_EQ(Attr(col[0], "w:space"), "200");
  EXPECT_EQ(Attr(col[0], "w:w"), "3000");
  EXPECT_EQ(Attr(col[2], "w:space"), "0");
  EXPECT_EQ(Attr(col[2], "w:w"), "2800");
  // The page's first section starts the page; the band after it goes on
  // in a continuous one.
  EXPECT_EQ(Attr(Child(section, "w:type"), "w:val"), "nextPage");

  // No break in the first column; each further column starts with a
  // paragraph that holds only a column break on an exact line of zero
  // (LibreOffice would leave the empty start of a paragraph opening with a
  // break behind in the column before, at that paragraph's height), and its
  // text follows in the paragraph after it.
  const auto paragraphs = Elements(builder.Body(), "w:p");
  std::vector<std::string> texts;
  for (auto* p : paragraphs) {
    auto breaks = Elements(p, "w:br");
    if (breaks.empty()) {
      texts.push_back(TextOf(p));
      continue;
    }
    EXPECT_EQ(breaks.size(), 1u);
    EXPECT_EQ(TextOf(p), "");
    EXPECT_EQ(Attr(breaks[0], "w:type"), "column");
    EXPECT_EQ(Attr(breaks[0], "w:clear"), "<none>");
    XmlNodeRecord* spacing = Child(Child(p, "w:pPr"), "w:spacing");
    EXPECT_EQ(Attr(spacing, "w:line"), "0");
    EXPECT_EQ(Attr(spacing, "w:lineRule"), "exact");
    texts.push_back("|");
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"a1", "a2", "|", "b1", "|", "c1", "after"}));

  // One column closes with a plain w:cols.
  builder.target->Finish();
  XmlNodeRecord* last = SectionAfter(builder, "after");
  ASSERT_TRUE(last);
  EXPECT_EQ(AttributeNames(CXmlNode(nullptr, Child(last, "w:cols"))),
            (std::vector<std::string>{"w:space"}));
  EXPECT_EQ(Attr(Child(last, "w:type"), "w:val"), "continuous");
  EXPECT_EQ(DocxPackageProblems(builder.Save("columns.docx")), "");
}

TEST(DocxColumns, ColumnsOpenAtAPageEndCloseWithThePagesContentSection) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto frame = page->AddTextFrame();
  AddBand(*frame, {{300, 4000, {L"left"}}, {0, 4000, {L"right"}}});
  frame.reset();
  page = builder.Page();
  EXPECT_TRUE(builder.target->PendingColumns().empty());

  // The body holds no section properties of its own before its end.
  for (const std::string& name : Children(builder.Body())) EXPECT_NE(name, "w:sectPr");
  XmlNodeRecord* closing = SectionAfter(builder, "right");
  ASSERT_TRUE(closing);
  // The page's one section: it starts the page and ends in its last
  // paragraph, the one holding "right".
  EXPECT_EQ(Attr(Child(closing, "w:type"), "w:val"), "nextPage");
  EXPECT_EQ(Attr(Child(closing, "w:cols"), "w:num"), "2");
  XmlNodeRecord* right = nullptr;
  for (auto* p : Elements(builder.Body(), "w:p")) {
    if (TextOf(p).find("right") != std::string::npos) right = p;
  }
  ASSERT_TRUE(right);
  EXPECT_EQ(Child(right, "w:sectPr"), closing);
  EXPECT_EQ(DocxPackageProblems(builder.Save("page-columns.docx")), "");
}

// A word processor starts every column of a section below the space before
// of the section's first paragraph, so a further column's space before
// counts from there: equal spaces leave the column's text on the first
// column's line. A column that starts higher than the first (a smaller
// space, none at all, or text right below the column's spacer) brings that
// lead down, the first column keeping its place with a spacer line above
// its text; written otherwise, the column printed lower than its source and
// grew the band by the difference. Each column's text starts where its
// source has it below the band's top, counted as LibreOffice prints it:
// the lead, then every line and space above the text in its column.
TEST(DocxColumns, EveryColumnsTextStartsAtItsOwnSpaceBelowTheBandsTop) {
  auto number = [](XmlNodeRecord* spacing, const char* name) {
    const std::string value = spacing ? Attr(spacing, name) : "";
    return value.empty() || value == "<none>" ? 0 : std::stoi(value);
  };
  // A column: the height of a spacer paragraph before its text (0: none),
  // and its text's space before (-1: none set).
  struct Start {
    int32_t spacer, space;
  };
  struct Case {
    std::vector<Start> columns;
    std::string lead;  // the w:before that leads the band's section
  } cases[] = {{{{0, 94}, {0, 94}}, "94"},
               {{{0, 94}, {0, 194}}, "94"},
               {{{0, 0}, {0, 60}}, "0"},
               {{{0, 120}, {0, 40}}, "40"},
               {{{0, 120}, {0, 100}, {0, 40}}, "40"},
               {{{0, 120}, {0, -1}}, "0"},
               {{{0, 120}, {300, -1}, {0, 150}}, "0"},
               {{{0, 120}, {300, 140}}, "120"},
               {{{0, 120}, {300, 40}}, "40"}};
  const std::string names[] = {"left", "middle", "right"};
  for (const Case& c : cases) {
    std::string trace;
    for (const Start& start : c.columns) trace += std::to_string(start.spacer) + "/" + std::to_string(start.space) + " ";
    SCOPED_TRACE(trace);
    DocxBuilder builder;
    auto page = builder.Page();
    auto frame = page->AddTextFrame();
    AddBand(*frame, {{0, 8640, {L"above"}}});
    auto band = frame->NewParagraph();
    for (size_t i = 0; i < c.columns.size(); ++i) {
      auto box = band->NewLineBox();
      if (c.columns[i].spacer > 0) box->NewParagraph()->NewProperties()->SetBoxLineSpacing(c.columns[i].spacer);
      auto paragraph = box->NewParagraph();
      auto properties = paragraph->NewProperties();
      properties->SetBoxLineSpacing(200);
      if (c.columns[i].space >= 0) properties->SetBoxSpaceBefore(c.columns[i].space);
      const std::wstring name(names[i].begin(), names[i].end());
      paragraph->NewRun(0)->SetText(name.c_str(), static_cast<int32_t>(name.size()));
      box->SetLineExtent(2800);
    }
    AddBand(*frame, {{0, 8640, {L"below"}}});
    // The band's section: the paragraphs after the one that closes "above".
    std::vector<XmlNodeRecord*> section;
    bool inBand = false;
    for (auto* p : Elements(builder.Body(), "w:p")) {
      if (inBand && TextOf(p) == "below") break;
      if (inBand) section.push_back(p);
      if (TextOf(p) == "above") inBand = true;
    }
    ASSERT_GE(section.size(), c.columns.size());
    auto spacing = [](XmlNodeRecord* p) { return Child(Child(p, "w:pPr"), "w:spacing"); };
    const int lead = number(spacing(section.front()), "w:before");
    EXPECT_EQ(std::to_string(lead), c.lead);
    size_t column = 0;
    int above = 0;  // the lines and spaces above the text in the column, after the lead
    for (XmlNodeRecord* p : section) {
      if (!Elements(p, "w:br").empty()) {
        ++column;
        above = 0;
      }
      const int before = p == section.front() ? 0 : number(spacing(p), "w:before");
      ASSERT_LT(column, c.columns.size());
      if (TextOf(p) == names[column]) {
        EXPECT_EQ(lead + above + before, c.columns[column].spacer + std::max(c.columns[column].space, 0))
            << names[column];
      } else {
        above += before + number(spacing(p), "w:line");
      }
    }
    EXPECT_EQ(column + 1, c.columns.size());
  }
}

}  // namespace

namespace {

// A further column whose first paragraph only makes room (a spacer: an
// exact line and no runs) keeps its column break in that paragraph; one
// whose first paragraph gets text, a link or a run has the break moved into
// a paragraph of its own just before it.
TEST(DocxColumns, AColumnBreakLeavesAParagraphThatGetsContent) {
  struct Case {
    const char* first;  // what the further column's first paragraph gets
    std::vector<std::string> expected;
  } cases[] = {
      {"spacer", {"left", "|spacer", "right"}},
      {"text", {"left", "|", "right"}},
      {"link", {"left", "|", "right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    DocxBuilder builder;
    auto page = builder.Page();
    auto frame = page->AddTextFrame();
    auto band = frame->NewParagraph();
    auto left = band->NewLineBox();
    left->NewParagraph()->NewRun(0)->SetText(L"left", 1);
    auto right = band->NewLineBox();
    auto first = right->NewParagraph();
    const std::string kind = c.first;
    if (kind == "spacer") {
      first->NewProperties()->SetBoxLineSpacing(300);
      right->NewParagraph()->NewRun(0)->SetText(L"right", 1);
    } else if (kind == "text") {
      first->NewProperties()->SetBoxSpaceBefore(40);
      first->NewRun(0)->SetText(L"right", 1);
    } else {
      first->NewHyperlink()->NewRun(0)->SetText(L"right", 1);
    }
    std::vector<std::string> texts;
    for (auto* p : Elements(builder.Body(), "w:p")) {
      if (TextOf(p).empty() && Elements(p, "w:br").empty()) continue;
      const bool opens = !Elements(p, "w:br").empty();
      const std::string line = Attr(Child(Child(p, "w:pPr"), "w:spacing"), "w:line");
      if (opens) {
        EXPECT_EQ(line, kind == "spacer" ? "300" : "0");
      }
      texts.push_back(opens ? "|" + std::string(kind == "spacer" ? "spacer" : "") + TextOf(p) : TextOf(p));
    }
    EXPECT_EQ(texts, c.expected);
    EXPECT_EQ(DocxPackageProblems(builder.Save("column-break.docx")), "");
  }
}

}  // namespace
