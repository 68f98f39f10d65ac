// PowerPoint 97 tables on the stored blank presentation: the group and its
// group shape, the row-height array, cell boxes and border lines, their
// order in the group, and a saved table read back by the checker and by
// LibreOffice Impress.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"
#include "tests/writers/office97/ppt/builder/saved_ppt.h"
#include "writers/office97/officeart/fopt_complex_part.h"
#include "layout/export/text_targets.h"
#include "writers/office97/ppt/builder/ppt_layout_page.h"
#include "writers/office97/ppt/builder/ppt_layout_target.h"
#include "writers/office97/ppt/builder/ppt_slide_drawing.h"
#include "writers/office97/ppt/builder/ppt_table.h"
#include "writers/office97/ppt/builder/ppt_table_cell.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"
#include "writers/office97/ppt/ppt_file.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

using namespace ppt97;
using namespace vantrel::testing;
using ppt97_test::SaveAndCheck;

namespace {

std::shared_ptr<CPptSlideDrawing> NewSlide() {
  auto file = std::make_shared<CPptFile>();
  auto slide = std::make_shared<CPptSlideDrawing>(file);
  return slide->HasSlide() ? slide : nullptr;
}

// The value of property `id` in `list`, or -1 when absent.
int64_t ValueOf(const officeart::CFoptPropertyList& list, uint16_t id) {
  const int64_t index = officeart::FindFoptProperty(list, id);
  return index < 0 ? int64_t{-1} : int64_t{list.entries[static_cast<size_t>(index)]->GetValue()};
}

std::vector<uint32_t> RowHeights(const CPptTable& table) {
  const auto& list = table.GetGroupShape()->shapeTertiaryOptions1.properties;
  const int64_t index = officeart::FindFoptProperty(list, 0x03A0);
  if (index < 0) return {};
  auto array = std::dynamic_pointer_cast<officeart::CFoptValueArrayPart>(list.complexParts[static_cast<size_t>(index)]);
  if (!array) return {};
  EXPECT_EQ(array->nElems, array->elements.size());
  EXPECT_EQ(array->nElemsAlloc, array->elements.size());
  EXPECT_EQ(array->cbElem, 4);
  return array->elements;
}

TableCellBorder Border(float width, uint32_t color, uint8_t drawn = 1) {
  TableCellBorder border;
  border.drawn = drawn;
  border.width = width;
  border.color = color;
  return border;
}

}  // namespace

TEST(PptTable, GroupShapeCarriesBoundsProtectionAndTableFlag) {
  auto slide = NewSlide();
  ASSERT_NE(slide, nullptr);
  auto table = slide->CreateTableObject();
  ASSERT_NE(table, nullptr);
  // The group is on the slide after the patriarch; its shape is its first
  // member and takes the first id after the patriarch's.
  const auto& members = slide->GetSlide()->drawing.drawing.groupShape.members;
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(officeart::GroupMemberAsGroup(members[1]), table->GetGroup());
  auto shape = table->GetGroupShape();
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(table->GetGroup()->members.size(), 1u);
  EXPECT_EQ(officeart::GroupMemberAsShape(table->GetGroup()->members[0]), shape);
  EXPECT_EQ(shape->shapeProp.spid, slide->GetBaseId() + 1);
  EXPECT_EQ(GetRecordInstance(shape->shapeProp.header), 0);
  EXPECT_EQ(shape->shapeProp.flags & 0x201u, 0x201u);
  EXPECT_EQ(ValueOf(shape->shapePrimaryOptions.properties, 0x007F), 0x01000100);
  EXPECT_EQ(ValueOf(shape->shapeTertiaryOptions1.properties, 0x039F), 1);

  table->SetBounds({100, 200, 300, 400});
  EXPECT_EQ(shape->shapeGroup.header.recType, officeart::kRecTypeFspgr);
  EXPECT_EQ(shape->shapeGroup.xLeft, 100);
  EXPECT_EQ(shape->shapeGroup.yTop, 200);
  EXPECT_EQ(shape->shapeGroup.xRight, 300);
  EXPECT_EQ(shape->shapeGroup.yBottom, 400);
  SmallRectStruct anchor{};
  ASSERT_TRUE(GetClientAnchorSmall(shape->clientAnchor, anchor));
  EXPECT_EQ(anchor.top, 200);
  EXPECT_EQ(anchor.left, 100);
  EXPECT_EQ(anchor.right, 300);
  EXPECT_EQ(anchor.bottom, 400);
}

// A table inside a text-frame segment is a top-level table of the slide,
// after the segment's own text box.
TEST(PptTable, TablesOfFrameSegmentsAreSlideTables) {
  auto target = CreatePptLayoutTarget();
  auto page = std::static_pointer_cast<CPptLayoutPage>(target->StartPage());
  auto segment = page->AddTextFrame()->NewParagraph()->NewLineBox();
  ASSERT_NE(segment, nullptr);
  auto table = std::static_pointer_cast<CPptTable>(segment->NewTable());
  ASSERT_NE(table, nullptr);
  const auto& members = page->GetSlide()->GetSlide()->drawing.drawing.groupShape.members;
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(officeart::GroupMemberAsGroup(members[2]), table->GetGroup());
}

TEST(PptTable, RowHeightsAreStoredLastFirstAndReplaced) {
  auto slide = NewSlide();
  ASSERT_NE(slide, nullptr);
  auto table = slide->CreateTableObject();
  table->SetRowHeights({});
  EXPECT_LT(officeart::FindFoptProperty(table->GetGroupShape()->shapeTertiaryOptions1.properties, 0x03A0), 0);
  table->SetRowHeights({10, 20, 30});
  EXPECT_EQ(RowHeights(*table), (std::vector<uint32_t>{30, 20, 10}));
  table->SetRowHeights({5});
  EXPECT_EQ(RowHeights(*table), (std::vector<uint32_t>{5}));
  const auto& list = table->GetGroupShape()->shapeTertiaryOptions1.properties;
  EXPECT_EQ(officeart::CountDistinctFoptIds(list), list.entries.size());
  EXPECT_EQ(list.entries[static_cast<size_t>(officeart::FindFoptProperty(list, 0x03A0))]->opid & 0xC000, 0xC000);
}

TEST(PptTableCell, BordersWidthsColoursAndInsets) {
  auto slide = NewSlide();
  ASSERT_NE(slide, nullptr);
  auto table = slide->CreateTableObject();
  struct BorderCase {
    float width;
    uint32_t color;
    int64_t lineWidth;
    int64_t lineColor;
  };
  // Colour 0 keeps the template's line colour (no lineColor of its own).
  const int64_t templateColor = ValueOf(slide->GetPathTemplate().properties, 0x01C0);
  for (const BorderCase& c : {BorderCase{0.5f, 0xFF0000, 6350, 0x0000FF}, BorderCase{0.0f, 0x00FF00, 1270, 0x00FF00},
                              BorderCase{5.0f, 0xFF000000, 30480, 0}, BorderCase{1.0f, 0, 12700, templateColor}}) {
    auto cell = std::static_pointer_cast<CPptTableCell>(table->NewRow()->NewCell());
    cell->SetTopBorder({10, 20, 30, 20}, Border(c.width, c.color));
    auto line = cell->GetTopBorder();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(GetRecordInstance(line->shapeProp.header), 20);
    EXPECT_EQ(line->shapeProp.flags & 0xA02u, 0xA02u);
    EXPECT_EQ(line->childAnchor.header.recType, officeart::kRecTypeChildAnchor);
    EXPECT_EQ(line->childAnchor.xLeft, 10);
    EXPECT_EQ(line->childAnchor.yTop, 20);
    EXPECT_EQ(line->childAnchor.xRight, 30);
    EXPECT_EQ(line->childAnchor.yBottom, 20);
    const auto& list = line->shapePrimaryOptions.properties;
    EXPECT_EQ(ValueOf(list, 0x01CB), c.lineWidth) << c.width;
    EXPECT_EQ(ValueOf(list, 0x01C0), c.lineColor) << c.color;
  }
  // A side that no ruling covers makes no line.
  auto plain = std::static_pointer_cast<CPptTableCell>(table->NewRow()->NewCell());
  plain->SetLeftBorder({0, 0, 0, 10}, Border(1.0f, 0xFF000000, 0));
  EXPECT_EQ(plain->GetLeftBorder(), nullptr);

  // The cell's text box has no insets: the page export places the text
  // inside the cell, its first line through the first paragraph's space
  // before, which becomes the top inset (Impress sets no space above a
  // box's first paragraph). A space given as a share of the line stays.
  struct InsetCase {
    LayoutRect bounds;
    int32_t spaceBefore;  // given to the first paragraph; 0 none
    int64_t inset;
    bool spaceKept;
  };
  for (const InsetCase& c : {InsetCase{{0, 0, 800, 160}, 0, 0, false}, InsetCase{{0, 0, 800, 208}, 0, 0, false},
                             InsetCase{{0, 0, 800, 160}, 47, 74613, false},
                             InsetCase{{0, 208, 800, 0}, 47, 74613, false},
                             InsetCase{{0, 0, 800, 160}, -50, 0, true}}) {
    auto cell = std::static_pointer_cast<CPptTableCell>(table->NewRow()->NewCell());
    cell->SetBounds(c.bounds);
    cell->ClearLeftMargin();
    cell->ClearTopMargin();
    cell->ClearRightMargin();
    cell->ClearBottomMargin();
    auto first = cell->NewParagraph();
    ASSERT_NE(first, nullptr);
    if (c.spaceBefore != 0) first->NewProperties()->SetFrameSpaceBefore(c.spaceBefore);
    // A later paragraph keeps its space before.
    cell->NewParagraph()->NewProperties()->SetFrameSpaceBefore(16);
    cell->GetTextBox()->FinishRecords();
    const auto& shape = cell->GetTextBox()->GetShape();
    EXPECT_EQ(ValueOf(shape->shapePrimaryOptions.properties, 0x0082), c.inset) << c.spaceBefore;
    for (uint16_t id : {0x0081, 0x0083, 0x0084}) EXPECT_EQ(ValueOf(shape->shapePrimaryOptions.properties, id), 0);
    const auto& runs = cell->GetTextBox()->GetStyleTextPropAtom()->rgTextPFRun;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ((runs[0].pf.masks & 0x2000) != 0, c.spaceKept) << c.spaceBefore;
    EXPECT_EQ(runs[1].pf.masks & 0x2000, 0x2000u);
    EXPECT_EQ(static_cast<int16_t>(runs[1].pf.spaceBefore), -16);
    // A member box has a child anchor, not a client anchor.
    EXPECT_EQ(shape->childAnchor.xRight, 800);
    EXPECT_EQ(shape->clientAnchor.rh.recType, 0);
  }
}

TEST(PptTableCell, BoxesStayBeforeLinesAndSecondBordersAreKept) {
  auto slide = NewSlide();
  ASSERT_NE(slide, nullptr);
  auto table = slide->CreateTableObject();
  auto row = table->NewRow();
  auto first = std::static_pointer_cast<CPptTableCell>(row->NewCell());
  first->SetTopBorder({0, 0, 10, 0}, Border(1, 0xFF000000));
  first->SetTopBorder({0, 0, 10, 0}, Border(2, 0xFF000000));
  first->SetBottomBorder({0, 10, 10, 10}, Border(1, 0xFF000000));
  auto second = std::static_pointer_cast<CPptTableCell>(row->NewCell());
  second->SetLeftBorder({10, 0, 10, 10}, Border(1, 0xFF000000));
  // The group: its shape, the two boxes, then the four lines.
  const auto& members = table->GetGroup()->members;
  ASSERT_EQ(members.size(), 7u);
  std::vector<uint16_t> types;
  for (const auto& member : members) types.push_back(GetRecordInstance(officeart::GroupMemberAsShape(member)->shapeProp.header));
  EXPECT_EQ(types, (std::vector<uint16_t>{0, 1, 1, 20, 20, 20, 20}));
  EXPECT_EQ(officeart::GroupMemberAsShape(members[2]), second->GetTextBox()->GetShape());
  // The cell refers to the second top line; the first stays in the group.
  EXPECT_EQ(ValueOf(first->GetTopBorder()->shapePrimaryOptions.properties, 0x01CB), 25400);
  EXPECT_EQ(ValueOf(officeart::GroupMemberAsShape(members[3])->shapePrimaryOptions.properties, 0x01CB), 12700);
  // Ids follow the order the records were made, whatever their place.
  EXPECT_EQ(second->GetTextBox()->GetShape()->shapeProp.spid, slide->GetBaseId() + 6);
  EXPECT_EQ(second->GetLeftBorder()->shapeProp.spid, slide->GetBaseId() + 7);
}

TEST(PptTableCell, EmptyCellsMergedCellsAndMissingGroups) {
  auto slide = NewSlide();
  ASSERT_NE(slide, nullptr);
  auto table = slide->CreateTableObject();
  auto cell = std::static_pointer_cast<CPptTableCell>(table->NewRow()->NewCell());
  cell->SetEmpty();
  auto box = cell->GetTextBox();
  EXPECT_EQ(box->GetTextChars(), nullptr);
  ASSERT_NE(box->GetStyleTextPropAtom(), nullptr);
  ASSERT_EQ(box->GetStyleTextPropAtom()->rgTextPFRun.size(), 1u);
  EXPECT_EQ(box->GetStyleTextPropAtom()->rgTextPFRun[0].count, 1u);
  ASSERT_EQ(box->GetStyleTextPropAtom()->rgTextCFRun.size(), 1u);
  EXPECT_EQ(box->GetStyleTextPropAtom()->rgTextCFRun[0].cf.fontSize, 8);

  // A position continuing a merged cell would lie over the merged cell's
  // box and hide its text: its box leaves the group, and its text goes
  // with it.
  auto filled = std::static_pointer_cast<CPptTableCell>(table->NewRow()->NewCell());
  filled->SetFillColor(255, 255, 0);
  auto continuation = std::static_pointer_cast<CPptTableCell>(table->NewRow()->NewCell());
  const auto& members = table->GetGroup()->members;
  const size_t before = members.size();
  const uint32_t csp = slide->GetSlide()->drawing.drawing.drawingData.csp;
  continuation->SetHorizontalMerge(0);
  EXPECT_EQ(members.size(), before);
  continuation->SetVerticalMerge(1);
  continuation->SetHorizontalMerge(1);
  EXPECT_EQ(members.size(), before - 1);
  EXPECT_EQ(slide->GetSlide()->drawing.drawing.drawingData.csp, csp - 1);
  for (const auto& member : members) EXPECT_NE(officeart::GroupMemberAsShape(member), continuation->GetTextBox()->GetShape());
  EXPECT_NE(continuation->NewParagraph(), nullptr);
  EXPECT_EQ(ValueOf(filled->GetTextBox()->GetShape()->shapePrimaryOptions.properties, 0x0181), 0x00FFFF);

  // Member factories without a group make nothing and use no id.
  const uint32_t spidCur = slide->GetSlide()->drawing.drawing.drawingData.spidCur;
  EXPECT_EQ(slide->CreateMemberTextBox(nullptr), nullptr);
  EXPECT_EQ(slide->CreateMemberLine(nullptr), nullptr);
  EXPECT_EQ(slide->CreateMemberPicture(nullptr), nullptr);
  EXPECT_EQ(slide->CreateMemberVectorShape(nullptr), nullptr);
  EXPECT_EQ(slide->GetSlide()->drawing.drawing.drawingData.spidCur, spidCur);
  CPptTableCell orphan(nullptr, nullptr);
  EXPECT_EQ(orphan.GetTextBox(), nullptr);
  EXPECT_EQ(orphan.NewParagraph(), nullptr);
  orphan.SetTopBorder({0, 0, 1, 0}, Border(1, 0xFF000000));
  EXPECT_EQ(orphan.GetTopBorder(), nullptr);
  CPptTable detached(nullptr);
  detached.SetBounds({1, 2, 3, 4});
  detached.SetRowHeights({1});
  EXPECT_EQ(detached.GetGroupShape(), nullptr);
  EXPECT_EQ(detached.GetBounds(), (LayoutRect{1, 2, 3, 4}));
  EXPECT_NE(detached.NewRow()->NewCell(), nullptr);
}

// A two-by-two table saved and printed: the checker accepts the nested
// group, and Impress prints the cells' text in row order.
TEST(PptTable, SavedTableIsPrintedByImpressInRowOrder) {
  auto target = CreatePptLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({4896, 6336});
  auto table = page->AddTable();
  ASSERT_NE(table, nullptr);
  table->SetBounds({800, 800, 4000, 1600});
  table->SetRowCount(2);
  table->SetColumnCount(2);
  // Bottom row first, as the page export hands them to this writer.
  table->SetRowHeights({400, 400});
  const wchar_t* texts[2][2] = {{L"alpha", L"bravo"}, {L"charlie", L"delta"}};
  for (int r = 0; r < 2; ++r) {
    auto row = table->NewRow();
    for (int c = 0; c < 2; ++c) {
      auto cell = row->NewCell();
      const LayoutRect rect{800 + c * 1600, 800 + r * 400, 2400 + c * 1600, 1200 + r * 400};
      cell->SetTopBorder({rect.x1, rect.y1, rect.x2, rect.y1}, Border(1, 0xFF000000));
      cell->SetBounds(rect);
      cell->NewParagraph()->NewRun(0)->SetText(texts[r][c], 0);
    }
  }
  const std::string path = SaveAndCheck(*target, "table.ppt");
  const std::string pdf = ConvertWithLibreOffice(path);
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  const size_t alpha = text.find("alpha");
  const size_t charlie = text.find("charlie");
  ASSERT_NE(alpha, std::string::npos) << text;
  ASSERT_NE(charlie, std::string::npos) << text;
  EXPECT_LT(alpha, charlie) << text;
  EXPECT_NE(text.find("delta"), std::string::npos) << text;
}

// 5,000 pages: the slides whose drawing ids would reach 4096 are refused
// (their pages make no elements), the others are written, and the
// presentation checks.
TEST(HostilePptDocument, FiveThousandPagesKeepTheDrawingIdsInRange) {
  auto target = CreatePptLayoutTarget();
  int placed = 0;
  for (int i = 0; i < 5000; ++i) {
    auto page = target->StartPage();
    ASSERT_NE(page, nullptr);
    page->SetPageSize({4896, 6336});
    auto line = page->AddTextLine();
    if (!line) continue;
    ++placed;
    line->SetBounds({80, 80, 800, 200});
    line->NewParagraph()->NewRun(0)->SetText(L"p", 0);
  }
  // One master and 4094 slides use the drawing ids 1 to 4095.
  EXPECT_EQ(placed, 4094);
  EXPECT_EQ(target->GetFile()->GetSlides().size(), 4094u);
  SaveAndCheck(*target, "pages.ppt");
}

// A 1 MiB run, lone surrogates, a 100-character font name and a table cell
// with them: the presentation saves, checks, and Impress reads it.
TEST(HostilePptDocument, HugeRunsLoneSurrogatesAndLongFontNames) {
  auto target = CreatePptLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({4896, 6336});
  auto line = page->AddTextLine();
  line->SetBounds({80, 80, 4000, 400});
  auto paragraph = line->NewParagraph();
  auto huge = paragraph->NewRun(0);
  huge->NewProperties()->SetFontName(std::wstring(100, L'F'));
  huge->SetText(std::wstring(1 << 20, L'x'), 0);
  std::wstring lone = L"a";
  lone += static_cast<wchar_t>(0xD800);
  lone += L"b";
  lone += static_cast<wchar_t>(0xDC00);
  paragraph->NewRun(0)->SetText(lone, 0);
  auto table = page->AddTable();
  table->SetBounds({80, 800, 2000, 1200});
  auto cell = table->NewRow()->NewCell();
  cell->SetBounds({80, 800, 2000, 1200});
  cell->NewParagraph()->NewRun(0)->SetText(lone, 0);
  const std::string path = SaveAndCheck(*target, "extreme.ppt");
  const std::string pdf = ConvertWithLibreOffice(path);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

// A text box still held when the file saves has its records completed
// first: its text is in the slide's drawing and in the slide list, and
// its counts cover it.
TEST(PptTextBox, BoxesStillHeldAreCompletedBeforeSaving) {
  auto target = CreatePptLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({4896, 6336});
  auto line = std::static_pointer_cast<CPptTextBox>(page->AddTextLine());
  line->SetBounds({80, 80, 4000, 400});
  auto paragraph = line->NewParagraph();
  paragraph->NewRun(0)->SetText(L"quokka", 0);
  paragraph->NewRun(0)->SetText(L"wombat", 0);
  const std::string path = SaveAndCheck(*target, "held.ppt");
  const ToolResult found = RunDebianPython(
      "import sys, olefile\n"
      "data = olefile.OleFileIO(sys.argv[1]).openstream('PowerPoint Document').read()\n"
      "print(data.count('quokkawombat'.encode('utf-16-le')))\n",
      {path});
  EXPECT_EQ(found.output, "2\n");
  // The runs' counts as the records now hold them.
  const auto& runs = line->GetStyleTextPropAtom()->rgTextCFRun;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].count, 6u);
  EXPECT_EQ(runs[1].count, 7u);
}

// Impress maps the union of a group's members onto its anchor: a cell box
// or rule reaching past the table grows the group's rectangle to it, so
// that nothing is scaled (lo-landscape's last cell reached a point below
// the table, and every rule printed up to a point high). Members within
// the table leave the rectangle as it was.
TEST(PptTable, TheGroupCoversEveryMember) {
  struct Case {
    const char* name;
    LayoutRect cell;
    LayoutRect group;  // left, top, right, bottom
  };
  const Case cases[] = {
      {"inside", {100, 200, 300, 400}, {100, 200, 900, 1000}},
      {"below", {100, 900, 300, 1008}, {100, 200, 900, 1008}},
      {"left and above", {90, 190, 300, 400}, {90, 190, 900, 1000}},
  };
  for (const Case& c : cases) {
    auto slide = NewSlide();
    ASSERT_NE(slide, nullptr);
    auto table = slide->CreateTableObject();
    ASSERT_NE(table, nullptr);
    table->SetBounds({100, 200, 900, 1000});
    auto row = table->NewRow();
    auto cell = row->NewCell();
    cell->SetBounds(c.cell);
    cell->SetBottomBorder({c.cell.x1, c.cell.y2, c.cell.x2, c.cell.y2}, Border(1.0f, 0));
    table->Finish();
    const auto& shape = *table->GetGroupShape();
    EXPECT_EQ(shape.shapeGroup.xLeft, c.group.x1) << c.name;
    EXPECT_EQ(shape.shapeGroup.yTop, c.group.y1) << c.name;
    EXPECT_EQ(shape.shapeGroup.xRight, c.group.x2) << c.name;
    EXPECT_EQ(shape.shapeGroup.yBottom, c.group.y2) << c.name;
    SmallRectStruct anchor{};
    ASSERT_TRUE(GetClientAnchorSmall(shape.clientAnchor, anchor)) << c.name;
    EXPECT_EQ(anchor.left, c.group.x1) << c.name;
    EXPECT_EQ(anchor.top, c.group.y1) << c.name;
    EXPECT_EQ(anchor.right, c.group.x2) << c.name;
    EXPECT_EQ(anchor.bottom, c.group.y2) << c.name;
  }
}
