// Export boxes: ordering of children along a frame's rotation, rotations
// on turned pages, table rectangles, decorations and the two allowances;
// collection of a page's boxes and their stacking order.

#include <gtest/gtest.h>

#include "layout/export/box_builders.h"
#include "layout/export/export_item_collector.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_column.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "tests/layout/export/export_fixture.h"

namespace {

using export_test::DeviceBox;
using export_test::MakeBlock;
using export_test::MakeLine;
using export_test::MakeWord;
using export_test::TestPage;

// A block of one one-word line over a device box.
std::unique_ptr<CTextParagraph> BlockAt(TestPage& page, const DeviceBox& box, const std::wstring& text = L"w") {
  // Line and block take the union of their contents as rectangle, so with a single word both end
  // up with exactly the word's page-space rectangle.
  std::vector<std::unique_ptr<CTextWord>> words;
  words.push_back(MakeWord(page, text, box));
  std::vector<std::unique_ptr<CTextLine>> lines;
  lines.push_back(MakeLine(std::move(words)));
  return MakeBlock(std::move(lines));
}

TEST(ExportBoxes, LineOrdersWordsByUpperEdgeKeepingEqualKeysInOrder) {
  TestPage page;
  CTextFrame frame;
  // DeviceBox lists left, upper, right, lower: a and b share the upper edge 80, while c starts at
  // 70. c must therefore move to the front although it is added last, and a stays ahead of b
  // although b lies further left.
  auto a = BlockAt(page, {100, 80, 120, 100}, L"a");
  auto b = BlockAt(page, {10, 80, 30, 100}, L"b");
  auto c = BlockAt(page, {200, 70, 220, 90}, L"c");
  CLineBox line(&frame, 0, &page.Page());
  for (const CTextParagraph* block : {a.get(), b.get(), c.get()}) {
    line.AddChild(std::make_shared<CWordBox>(block, &frame, &page.Page()));
  }
  ASSERT_EQ(line.children.size(), 3u);
  EXPECT_EQ(line.children[0]->source, c.get());
  EXPECT_EQ(line.children[1]->source, a.get());
  EXPECT_EQ(line.children[2]->source, b.get());
  // The line grows to the union of its words.
  EXPECT_FLOAT_EQ(line.deviceRect.left, 10.0f);
  // 10 comes from b and 220 from c, so the union covers words that do not touch each other.
  EXPECT_FLOAT_EQ(line.deviceRect.right, 220.0f);
  // Device y grows downwards, so the bottom field carries the upper edge, 70 from c, and the top
  // field the lower edge, 100 from a and b.
  EXPECT_FLOAT_EQ(line.deviceRect.bottom, 70.0f);
  EXPECT_FLOAT_EQ(line.deviceRect.top, 100.0f);
}

TEST(ExportBoxes, FrameTurnedHalfWayPutsTheLowestParagraphFirst) {
  TestPage page;
  CTextFrame frame;
  frame.direction = 2;  // rotation 180 on an upright page
  CFrameBox box(&frame, 0, &page.Page());
  ASSERT_EQ(box.rotation, 180);
  auto high = std::make_shared<CParagraphBox>(&frame, 1, &page.Page());
  auto low = std::make_shared<CParagraphBox>(&frame, 2, &page.Page());
  // These paragraphs have no children to take a rectangle from, so the values the ordering works
  // with are filled in by hand, and before AddChild, which places the box. FromLRBT takes left,
  // right, then upper and lower edge for a device rectangle.
  high->deviceRect = high->orderRect = CPdfiumRect::FromLRBT(0, 100, 100, 120);
  low->deviceRect = low->orderRect = CPdfiumRect::FromLRBT(0, 100, 500, 520);
  high->orderRotation = low->orderRotation = 180;
  box.AddChild(high);
  box.AddChild(low);
  // The box at 500 to 520 comes before the one at 100 to 120 although it was added second; an
  // upright frame would read them the other way round.
  EXPECT_EQ(box.children.front(), low);
}

TEST(ExportBoxes, RotationsOnAPageTurnedAQuarter) {
  TestPage page(612, 792, "/Rotate 90");
  CRasterElement picture(CPdfiumRect::FromLRBT(10, 20, 10, 20));
  // On the same quarter turn a picture and a word get opposite rotations, 270 and 90, which add up
  // to a full turn. A change to one of the two must not be carried over to the other.
  EXPECT_EQ(CPictureBox(&picture, &page.Page()).rotation, 270);
  CTextFrame frame;
  auto block = BlockAt(page, {10, 10, 20, 20});
  EXPECT_EQ(CWordBox(block.get(), &frame, &page.Page()).rotation, 90);
}

TEST(ExportBoxes, TableWithOneRowEdgeHasAZeroRectangleAndStays) {
  TestPage page;
  CPageGrid grid(0, CGridTolerances());
  // A row needs two edges to lie between, so one row edge bounds no row, however many column edges
  // there are.
  grid.rowEdges.resize(1);
  grid.columnEdges.resize(3);
  auto table = std::make_shared<CTableGrid>(&grid, 0);
  page.Page().tables.push_back(table);
  CTableBox box(table.get(), &page.Page());
  EXPECT_EQ(box.sourceRect, CPdfiumRect());
  CExportItemCollector collector(1, &page.Page());
  ExportBoxList boxes;
  CollectTableBoxes(collector, boxes, nullptr);
  // The zero rectangle is no reason to drop the table: the collector still yields its box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->GetKind(), ExportBoxKind::kTable);
}

TEST(ExportBoxes, AllowancesOfAFrameOfParagraphsAndOfALine) {
  TestPage page;
  CTextFrame frame;
  CFrameBox box(&frame, 0, &page.Page());
  auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
  paragraph->deviceRect = paragraph->orderRect = CPdfiumRect::FromLRBT(0, 10, 0, 10);
  box.AddChild(paragraph);
  EXPECT_FLOAT_EQ(LineAllowance(box), 3.0f);
  EXPECT_FLOAT_EQ(FlowAllowance(box), 12.0f);

  // A line whose last word (12 pt) ends at the line end allows half its
  // size; a first word of one line in a line of one word allows nothing.
  auto block = BlockAt(page, {100, 80, 160, 100});
  // The block runs from 100 to 160 and is the only word, so the line's right edge is the word's
  // own. MakeWord's default size of 12 pt then gives 12 / 2 = 6.
  CLineBox line(&frame, 0, &page.Page());
  line.AddChild(std::make_shared<CWordBox>(block.get(), &frame, &page.Page()));
  EXPECT_FLOAT_EQ(LineAllowance(line), 6.0f);
  EXPECT_FLOAT_EQ(FlowAllowance(line), 0.0f);
}

TEST(ExportBoxes, UndecoratedLineReportsNoColours) {
  TestPage page;
  CTextFrame frame;
  CTextColumn column;
  column.fillColor = export_test::Rgb(1, 0, 0);
  column.borderColor = export_test::Rgb(0, 0, 1);
  column.borderWidth = 2.0f;
  column.paragraphs.push_back(BlockAt(page, {10, 10, 50, 30}));
  // Left unset on purpose of the checks below: r and b are read only after an ASSERT_TRUE on the
  // getter, which ends the test before an unwritten value could be compared.
  uint8_t r, g, b;
  auto plain = BuildLineBox(column, &frame, &page.Page(), false);
  // The column does carry a red fill and a blue border here; the last argument of BuildLineBox
  // alone decides that the line reports neither.
  EXPECT_FALSE(plain->GetFillColor(&r, &g, &b));
  EXPECT_FALSE(plain->GetRuleColor(&r, &g, &b));
  EXPECT_EQ(plain->decorationCode, 255u);
  auto decorated = BuildLineBox(column, &frame, &page.Page(), true);
  ASSERT_TRUE(decorated->GetFillColor(&r, &g, &b));
  EXPECT_EQ(r, 255);
  ASSERT_TRUE(decorated->GetRuleColor(&r, &g, &b));
  EXPECT_EQ(b, 255);
  // A white fill is no decoration.
  column.fillColor = export_test::Rgb(1, 1, 1);
  // The border has to go as well, or the blue rule left from above could count as a decoration and
  // hide what the white fill does.
  column.borderWidth = 0.0f;
  EXPECT_FALSE(BuildLineBox(column, &frame, &page.Page(), true)->HasDecoration());
}

// A raster element whose fill is fully transparent.
class CTransparentRaster final : public CRasterElement {
 public:
  using CRasterElement::CRasterElement;
  uint32_t GetFillAlpha() const override { return 0; }
};

TEST(ExportCollection, GroupsGetTheirIndexAndTransparentPicturesNoBox) {
  TestPage page;
  for (int i = 0; i < 3; ++i) {
    // The three elements share index 2 but have order numbers 5, 6 and 7, so they land in one
    // group whose stacking value can be told apart from the first member's.
    auto element = std::make_shared<CRasterElement>(CPdfiumRect::FromLRBT(10.0f * i, 10.0f * i + 5, 10, 20));
    element->index = 2;
    element->orderNumber = 5 + i;
    page.Page().pictureElements.push_back(element);
  }
  page.Page().pictureElements.push_back(std::make_shared<CTransparentRaster>(CPdfiumRect::FromLRBT(0, 5, 0, 5)));
  CExportItemCollector collector(1, &page.Page());
  ExportBoxList boxes;
  CollectPictureBoxes(collector, boxes, nullptr);
  // Nothing goes straight into the list: the three indexed pictures wait in collector.groups, and
  // the transparent one gets no box at all.
  EXPECT_TRUE(boxes.empty());
  for (const auto& group : collector.groups) boxes.push_back(group);
  ASSERT_EQ(boxes.size(), 3u);
  // A group sits at the slot of its index, so index 2 leaves slots 0 and 1 null, and code that
  // walks the groups must expect null entries.
  EXPECT_FALSE(boxes[0]);
  EXPECT_FALSE(boxes[1]);
  ASSERT_TRUE(boxes[2]);
  EXPECT_EQ(boxes[2]->children.size(), 3u);
  // Of 5, 6 and 7 the group ends up with the highest.
  EXPECT_EQ(boxes[2]->zOrder, 7);
}

TEST(ExportCollection, TablesJoinTheMainFrameOnlyWhereTheyFit) {
  TestPage page;
  CTextFrame frame;
  CExportItemCollector collector(1, &page.Page());
  auto paragraphAt = [&](float upper, float lower) {
    auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
    auto line = std::make_shared<CLineBox>(&frame, 0, &page.Page());
    auto word = std::make_shared<CGroupBox>(&page.Page());
    // The rectangle is set before the box is added, because AddChild grows the parent from the
    // child's rectangle as it is at that moment. For the same reason the line is filled before it
    // joins the paragraph.
    word->deviceRect = CPdfiumRect::FromLRBT(50, 500, upper, lower);
    line->AddChild(word);
    paragraph->AddChild(line);
    return paragraph;
  };
  CFrameBox main(&frame, 0, &page.Page());
  main.AddChild(paragraphAt(100, 200));
  main.AddChild(paragraphAt(220, 300));
  auto table = [&](float upper, float lower) {
    auto box = std::make_shared<CGroupBox>(&page.Page());
    box->deviceRect = CPdfiumRect::FromLRBT(60, 400, upper, lower);
    return box;
  };
  // Beside the frame (no overlap with its rectangle): a new paragraph
  // holding one line with the table.
  EXPECT_TRUE(TryPlaceInFrame(main, &page.Page(), table(400, 500)));
  ASSERT_EQ(main.children.size(), 3u);
  const auto& added = main.children.back();
  ASSERT_EQ(added->children.size(), 1u);
  ASSERT_EQ(added->children[0]->children.size(), 1u);
  // Across two paragraphs: stays a separate item.
  EXPECT_FALSE(TryPlaceInFrame(main, &page.Page(), table(150, 250)));
  EXPECT_EQ(main.children.size(), 3u);
}

std::shared_ptr<CGroupBox> BoxAt(TestPage& page, float left, float right, int32_t z) {
  auto box = std::make_shared<CGroupBox>(&page.Page());
  // The vertical extent is the same for each box, so tests vary only the horizontal position and
  // the order value.
  box->deviceRect = CPdfiumRect::FromLRBT(left, right, 100, 200);
  box->zOrder = z;
  return box;
}

TEST(ExportStacking, WordRunsRiseAboveGraphicsAndGoBehindText) {
  TestPage page;
  CTextFrame frame;
  auto picture = std::make_shared<CPictureBox>(nullptr, &page.Page());
  picture->deviceRect = CPdfiumRect::FromLRBT(0, 100, 100, 200);
  picture->zOrder = 7;
  auto lonely = std::make_shared<CPictureBox>(nullptr, &page.Page());
  lonely->deviceRect = CPdfiumRect::FromLRBT(400, 500, 100, 200);
  lonely->zOrder = 3;
  auto run = std::make_shared<CWordRunBox>(nullptr, &frame, &page.Page());
  run->deviceRect = CPdfiumRect::FromLRBT(50, 150, 120, 140);
  run->zOrder = 2;
  ExportBoxList boxes = {picture, lonely, run};
  AssignStackingOrder(boxes, true);
  // The run overlaps the picture in 50 to 100 across and 120 to 140 down, so it rises from 2 to
  // one above it: 7 + 1 = 8.
  EXPECT_EQ(run->zOrder, 8);
  // The picture under the run goes behind text, so that no reader paints
  // it over the run; the one beside it stays.
  EXPECT_EQ(picture->zOrder, 7 - kBehindTextOffset);
  EXPECT_EQ(lonely->zOrder, 3);

  // With a frame word under the run it also goes behind the text.
  auto frameBox = std::make_shared<CFrameBox>(&frame, 0, &page.Page());
  auto paragraph = std::make_shared<CParagraphBox>(&frame, 0, &page.Page());
  auto line = std::make_shared<CLineBox>(&frame, 0, &page.Page());
  auto word = std::make_shared<CWordBox>(nullptr, &frame, &page.Page());
  // The word meets the run in 140 to 150 but lies clear of the picture, which ends at 100, so it
  // is the run that ties the two together.
  word->deviceRect = CPdfiumRect::FromLRBT(140, 160, 120, 140);
  // Pushed straight into children, past AddChild, so the parents are neither sorted nor grown; the
  // word's own rectangle is the one filled in.
  line->children.push_back(word);
  paragraph->children.push_back(line);
  frameBox->children.push_back(paragraph);
  // AssignStackingOrder rewrites zOrder in the boxes themselves, so the values the first call
  // changed are put back before the second.
  run->zOrder = 2;
  picture->zOrder = 7;
  ExportBoxList withText = {picture, lonely, run, frameBox};
  AssignStackingOrder(withText, true);
  // Run and picture drop by the same offset, which keeps the run one above the picture: 8 against
  // 7 before the shift.
  EXPECT_EQ(run->zOrder, 8 - kBehindTextOffset);
  EXPECT_EQ(picture->zOrder, 7 - kBehindTextOffset);
  EXPECT_EQ(lonely->zOrder, 3);
}

TEST(ExportStacking, SortIsStableWithEmptyEntriesLast) {
  TestPage page;
  auto a = BoxAt(page, 0, 1, 5), b = BoxAt(page, 0, 1, 1), c = BoxAt(page, 0, 1, 5);
  // The keys are 5, 1 and 5 with nulls in between: b leads with 1, a stays before c on the equal
  // 5, and both nulls move to the end.
  ExportBoxList boxes = {nullptr, a, nullptr, b, c};
  SortByZOrder(boxes);
  EXPECT_EQ(boxes[0], b);
  EXPECT_EQ(boxes[1], a);
  EXPECT_EQ(boxes[2], c);
  EXPECT_FALSE(boxes[3]);
  EXPECT_FALSE(boxes[4]);
}

}  // namespace
