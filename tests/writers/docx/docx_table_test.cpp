// Tables of the page: floating and in-flow table properties, the grid,
// exact row heights, spans and merges, cell borders, shading and text
// direction, and grids the rows cannot follow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/docx/docx_builder_fixture.h"

namespace {

using namespace vantrel::testing;

XmlNodeRecord* Child(XmlNodeRecord* node, const char* name, size_t index = 0) {
  auto found = Elements(node, name);
  return found.size() > index ? found[index] : nullptr;
}

void SetGrid(ITableTarget& table, std::vector<int32_t> heights, std::vector<int32_t> widths) {
  table.SetRowCount(static_cast<int64_t>(heights.size()));
  table.SetColumnCount(static_cast<int64_t>(widths.size()));
  table.SetRowHeights(heights);
  table.SetColumnWidths(widths);
}

// A floating table stands in a text box of its size at its place on the
// page, which pushes no line of the page's flow away (the flow keeps the
// table's room itself); the box ends with a paragraph.
TEST(DocxTable, AFloatingTableIsPlacedOnThePage) {
  DocxBuilder builder;
  auto table = builder.Page()->AddTable();
  table->SetBounds({1440, 2880, 5000, 4000});
  table->SetRelativeBounds({7, 7, 7, 7});
  SetGrid(*table, {300, 400}, {1000, 2000, 3000});
  auto row = table->NewRow();
  row->SetHeight(300);
  table->Finish();

  XmlNodeRecord* tblPr = builder.Find("w:tblPr")[0];
  EXPECT_EQ(Attr(Child(tblPr, "w:tblLayout"), "w:type"), "fixed");
  EXPECT_EQ(Child(tblPr, "w:tblpPr"), nullptr);
  auto contents = builder.Find("w:txbxContent");
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_EQ(Children(contents[0]), (std::vector<std::string>{"w:tbl", "w:p"}));
  // The box is page-anchored, in front of the text, at the table's bounds
  // (a plain box reaches 85 twips past them on every side, its inset
  // keeping the table in place).
  XmlNodeRecord* shape = builder.Find("v:shape")[0];
  const std::string style = Attr(shape, "style");
  EXPECT_NE(style.find("margin-left:67.750000pt"), std::string::npos) << style;
  EXPECT_NE(style.find("margin-top:139.750000pt"), std::string::npos) << style;
  EXPECT_NE(style.find("width:186.500000pt"), std::string::npos) << style;
  EXPECT_NE(style.find("mso-position-vertical-relative:page"), std::string::npos) << style;
  XmlNodeRecord* wrap = Child(shape, "w10:wrap");
  ASSERT_NE(wrap, nullptr);
  EXPECT_EQ(Attr(wrap, "type"), "<none>");
  EXPECT_EQ(Attr(Child(Child(tblPr, "w:tblCellMar"), "w:left"), "w:w"), "0");
  EXPECT_EQ(Attr(Child(Child(tblPr, "w:tblCellMar"), "w:right"), "w:type"), "dxa");
  EXPECT_EQ(Attr(Child(tblPr, "w:tblLook"), "w:val"), "0660");
  auto columns = builder.Find("w:gridCol");
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(Attr(columns[2], "w:w"), "3000");
  XmlNodeRecord* height = builder.Find("w:trHeight")[0];
  EXPECT_EQ(Attr(height, "w:hRule"), "exact");
  EXPECT_EQ(Attr(height, "w:val"), "300");
}

TEST(DocxTable, AnInFlowTableIsIndentedAndStaysInTheFlow) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto frame = page->AddTextFrame();
  auto band = frame->NewParagraph();
  auto column = band->NewLineBox();
  auto table = column->NewTable();
  ASSERT_TRUE(table);
  table->SetBounds({1, 1, 1, 1});
  table->SetRelativeBounds({300, 120, 0, 0});
  SetGrid(*table, {200}, {500});
  table->NewRow();
  XmlNodeRecord* tblPr = builder.Find("w:tblPr")[0];
  EXPECT_EQ(Attr(Child(tblPr, "w:tblInd"), "w:w"), "300");
  EXPECT_EQ(Attr(Child(tblPr, "w:tblInd"), "w:type"), "dxa");
  // It stays in the flow: no floating position at all.
  EXPECT_EQ(Child(tblPr, "w:tblpPr"), nullptr);
  EXPECT_EQ(Child(tblPr, "w:tblLayout"), nullptr);
}

TEST(DocxTable, SpansMergesBordersShadingAndDirection) {
  DocxBuilder builder;
  auto table = builder.Page()->AddTable();
  SetGrid(*table, {300, 300}, {1000, 1000});
  auto row = table->NewRow();
  // A cell spanning both columns and both rows, as the exporter writes it.
  auto start = row->NewCell();
  start->SetRowSpan(2);
  start->SetColumnSpan(2);
  start->SetHorizontalMerge(0);
  start->SetVerticalMerge(0);
  start->SetBounds({5000, 0, 3000, 0});
  CGridBorder border;
  border.drawn = 1;
  border.width = 0.75f;
  border.color = 0xFF123456;
  border.dashStyle = 4;
  start->SetTopBorder({}, border);
  border.width = 0.0625f;
  border.dashStyle = 0;
  start->SetLeftBorder({}, border);
  border.drawn = 0;
  start->SetRightBorder({}, border);
  start->SetFillColor(0xAA, 0xBB, 0xCC);
  start->NewParagraph()->NewRun(0)->SetText(L"spanned", 1);
  auto covered = row->NewCell();
  covered->SetRowSpan(2);
  covered->SetHorizontalMerge(1);
  covered->SetVerticalMerge(0);
  EXPECT_FALSE(covered->NewParagraph());
  auto second = table->NewRow();
  auto below = second->NewCell();
  below->SetColumnSpan(2);
  below->SetVerticalMerge(1);
  below->SetEmpty();
  auto belowCovered = second->NewCell();
  belowCovered->SetHorizontalMerge(1);
  belowCovered->SetVerticalMerge(1);
  table->Finish();

  auto rows = builder.Find("w:tr");
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(Elements(rows[0], "w:tc").size(), 1u);
  ASSERT_EQ(Elements(rows[1], "w:tc").size(), 1u);
  XmlNodeRecord* tcPr = Child(rows[0], "w:tcPr");
  EXPECT_EQ(Attr(Child(tcPr, "w:gridSpan"), "w:val"), "2");
  EXPECT_EQ(Attr(Child(tcPr, "w:vMerge"), "w:val"), "restart");
  EXPECT_EQ(Attr(Child(tcPr, "w:tcW"), "w:w"), "2000");
  EXPECT_EQ(Attr(Child(tcPr, "w:tcW"), "w:type"), "dxa");
  XmlNodeRecord* top = Child(Child(tcPr, "w:tcBorders"), "w:top");
  EXPECT_EQ(Attr(top, "w:val"), "dotDotDash");
  EXPECT_EQ(Attr(top, "w:sz"), "6");
  EXPECT_EQ(Attr(top, "w:color"), "123456");
  EXPECT_EQ(Attr(Child(Child(tcPr, "w:tcBorders"), "w:left"), "w:sz"), "1");
  EXPECT_EQ(Attr(Child(Child(tcPr, "w:tcBorders"), "w:left"), "w:val"), "single");
  EXPECT_EQ(Child(Child(tcPr, "w:tcBorders"), "w:right"), nullptr) << "an undrawn side";
  EXPECT_EQ(Attr(Child(tcPr, "w:shd"), "w:fill"), "AABBCC");
  EXPECT_EQ(TextOf(Child(rows[0], "w:tc")), "spanned");
  XmlNodeRecord* lower = Child(rows[1], "w:tcPr");
  EXPECT_EQ(Attr(Child(lower, "w:vMerge"), "w:val"), "continue");
  EXPECT_EQ(Attr(Child(lower, "w:gridSpan"), "w:val"), "2");
  EXPECT_EQ(Elements(rows[1], "w:p").size(), 1u);

  struct {
    uint8_t vertical;
    int32_t rotation;
    const char* direction;
  } directions[] = {{1, 0, "lrTbV"}, {1, 180, "lrTbV"}, {1, 90, "tbRlV"}, {1, 270, "btLr"},
                    {0, 90, "tbRl"}, {0, 270, "btLr"},  {1, 45, ""},      {0, 180, ""}};
  for (const auto& d : directions) {
    auto cell = row->NewCell();
    cell->SetTextRotation(d.rotation);
    cell->SetVertical(d.vertical);
    XmlNodeRecord* pr = Child(rows[0]->last_node(), "w:tcPr");
    XmlNodeRecord* direction = Child(pr, "w:textDirection");
    EXPECT_EQ(direction ? Attr(direction, "w:val") : "", d.direction) << d.rotation;
  }
}

TEST(DocxTable, AGridTheRowsCannotFollowLeavesNoTable) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto table = page->AddTable();
  table->SetRowCount(2);
  table->SetColumnCount(2);
  table->SetRowHeights({100});
  table->SetColumnWidths({100, 100});
  EXPECT_FALSE(table->NewRow());
  EXPECT_FALSE(table->NewRow());
  table->Finish();
  EXPECT_TRUE(builder.Find("w:tbl").empty());

  // A table that got no row leaves the body too.
  auto empty = page->AddTable();
  SetGrid(*empty, {}, {});
  empty->Finish();
  EXPECT_TRUE(builder.Find("w:tbl").empty());
  EXPECT_EQ(DocxPackageProblems(builder.Save("no-table.docx")), "");
}

TEST(DocxTable, EveryCellEndsWithAParagraph) {
  DocxBuilder builder;
  auto table = builder.Page()->AddTable();
  SetGrid(*table, {300}, {1000, 1000});
  auto row = table->NewRow();
  row->NewCell();
  row->NewCell()->SetEmpty();
  table->Finish();
  for (auto* cell : builder.Find("w:tc")) EXPECT_EQ(Children(cell).back(), "w:p");
  EXPECT_EQ(DocxPackageProblems(builder.Save("cells.docx")), "");
}

}  // namespace

namespace {

// A one-cell in-flow table with a top border of `width` points, in the
// first column of a new page's text frame, after `before` paragraphs of
// that column; then a paragraph "after". The finished body.
XmlNodeRecord* TableInColumn(DocxBuilder& builder, float width, int before) {
  auto page = builder.Page();
  auto frame = page->AddTextFrame();
  auto band = frame->NewParagraph();
  auto column = band->NewLineBox();
  for (int i = 0; i < before; ++i) column->NewParagraph()->NewRun(0)->SetText(L"before", 1);
  auto table = column->NewTable();
  if (!table) return nullptr;
  SetGrid(*table, {300}, {1000});
  auto cell = table->NewRow()->NewCell();
  CGridBorder border;
  border.drawn = width > 0.0f;
  border.width = width;
  border.color = 0xFF000000;
  cell->SetTopBorder({}, border);
  cell->NewParagraph()->NewRun(0)->SetText(L"cell", 1);
  table->Finish();
  column->NewParagraph()->NewRun(0)->SetText(L"after", 1);
  builder.target->Finish();
  return builder.Body();
}

}  // namespace

TEST(DocxTable, ATableStartingThePageFlowRisesByTheAnchorLineAndHalfItsTopBorder) {
  struct {
    const char* name;
    float border;
    int before;
    const char* top;
  } cases[] = {
      // 1440 less the anchor's 14 twips and half of a 0.75 pt border.
      {"first in the flow", 0.75f, 0, "1418"},
      {"first, no border", 0.0f, 0, "1426"},
      {"after a paragraph", 0.75f, 1, "1440"},
  };
  for (const auto& c : cases) {
    DocxBuilder builder;
    XmlNodeRecord* body = TableInColumn(builder, c.border, c.before);
    ASSERT_TRUE(body) << c.name;
    auto margins = Elements(body, "w:pgMar");
    ASSERT_FALSE(margins.empty()) << c.name;
    EXPECT_EQ(Attr(margins[0], "w:top"), c.top) << c.name;
    // The paragraph written after the table follows it in the body.
    std::vector<std::string> order;
    for (XmlNodeRecord* child = body->first_node(); child; child = child->next_sibling()) {
      const std::string text = PrintedXml(child);
      if (std::string(child->name(), child->name_size()) == "w:tbl") order.push_back("table");
      else if (text.find(">after<") != std::string::npos) order.push_back("after");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"table", "after"})) << c.name;
  }
}
