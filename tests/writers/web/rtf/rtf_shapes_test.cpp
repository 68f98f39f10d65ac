// Drawing shapes: lines, freeforms, pictures, text boxes and tables.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "layout/model/image_output_stream.h"
#include "layout/model/page_link.h"
#include "tests/writers/web/rtf/rtf_test_util.h"
#include "tests/writers/web/web_test_fixture.h"
#include "writers/web/rtf/rtf_free_shape.h"
#include "writers/web/rtf/rtf_line_shape.h"
#include "writers/web/rtf/rtf_path_records.h"
#include "writers/web/rtf/rtf_picture_shape.h"
#include "writers/web/rtf/rtf_random.h"
#include "writers/web/rtf/rtf_table_box.h"
#include "writers/web/rtf/rtf_text_box.h"

namespace {

using namespace web_test;
using rtf_test::BracesBalance;
using rtf_test::Count;

// The shape's text less its "\\shptxt" group: what a reader takes for the
// page's body rather than the box's text.
std::string OutsideTextGroup(const std::string& shape) {
  // A shape without a text group comes back whole, so a search in the result then covers all of
  // its text.
  const size_t start = shape.find("{\\shptxt");
  if (start == std::string::npos) return shape;
  int depth = 0;
  size_t end = start;
  for (; end < shape.size(); ++end) {
    // Skips the character after a backslash, so an escaped brace in the text doesn't change the
    // depth. For a control word this skips only its first letter, which is never a brace.
    if (shape[end] == '\\') {
      ++end;
      continue;
    }
    if (shape[end] == '{') ++depth;
    // The depth drops only on a closing brace. The scan starts on the group's own opening brace,
    // so the depth is 1 after the first step and returns to 0 exactly at that group's end.
    if (shape[end] == '}' && --depth == 0) break;
  }
  // If the group is never closed, as in a text box still waiting for its text, the scan runs off
  // the end and only the part before the group is returned.
  return shape.substr(0, start) + (end < shape.size() ? shape.substr(end + 1) : std::string());
}

std::string Repeat(const std::string& part, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += part;
  return out;
}

TEST(RtfShapes, OrdersBecomeZIndicesAndIdsKeepTheirForm) {
  CRtfRandom random;
  struct Case {
    int64_t order;
    uint16_t z;
  };
  // The z-index is the order's low 16 bits: 9999999 less 152 times 65536 leaves 38527, and 7 stays
  // 7. 65536 would leave 0, which is replaced by the default of 4.
  for (const Case& c : {Case{9999999, 38527}, Case{65536, 4}, Case{7, 7}}) {
    CRtfLineElement line;
    line.order = c.order;
    CRtfLineShape shape(random);
    shape.Build(&line);
    EXPECT_EQ(shape.Z(), c.z) << c.order;
    // The order of the page's shapes gives the z-index; Writer would stack
    // a written one out of order.
    EXPECT_NE(shape.Text().find("\\shpfblwtxt1\\shplid"), std::string::npos) << shape.Text();
  }
  // The id depends on a random value, so one shape proves little; fifty draws from the same
  // generator check its form and its bound.
  for (int i = 0; i < 50; ++i) {
    CRtfLineElement line;
    CRtfLineShape shape(random);
    shape.Build(&line);
    std::smatch match;
    const std::string& text = shape.Text();
    // The match keeps iterators into the searched string, so that string has to be a named one
    // that lives until the number has been read.
    ASSERT_TRUE(std::regex_search(text, match, std::regex("\\\\shplid([0-9]+)")));
    const long lid = std::stol(match[1]);
    EXPECT_EQ(lid % 9, 0) << "(default z-index 4 + 5) times a value";
    EXPECT_LT(lid / 9, 4095);
  }
  CRtfLineShape shape(random);
  CRtfTextFrameElement other;
  // Neither an element of another type nor a null pointer may crash or leave half a shape behind:
  // after both calls the text is still empty.
  shape.Build(&other);
  shape.Build(nullptr);
  EXPECT_EQ(shape.Text(), "") << "a record of another type writes nothing";
}

TEST(RtfShapes, ShapesLeaveTheCLibraryGeneratorAlone) {
  // Takes the first number after seed 42, seeds again and draws ten numbers from the shape
  // generator. If that generator called rand or srand, the next library number would no longer be
  // the first of the sequence.
  std::srand(42);
  const int expected = std::rand();
  std::srand(42);
  CRtfRandom random;
  for (int i = 0; i < 10; ++i) random.Next();
  EXPECT_EQ(std::rand(), expected);
}

TEST(RtfShapes, LinesKeepTheirDirection) {
  CRtfRandom random;
  CRtfLineElement line;
  // The start lies to the right of and below the end. The edges must not be sorted: left and top
  // take the start point and right and bottom the end, so 300 points give a left of 6000 twips and
  // 100 points a right of 2000.
  line.x0 = 300;
  line.y0 = 200;
  line.x1 = 100;
  line.y1 = 50;
  line.lineWidth = 2;
  line.strokeColor = 0x0000FF;
  line.dashStyle = 3;
  CRtfLineShape shape(random);
  shape.Build(&line);
  const std::string& text = shape.Text();
  EXPECT_NE(text.find("\\shpleft6000\\shptop4000\\shpright2000\\shpbottom1000"), std::string::npos);
  EXPECT_NE(text.find("{\\sp{\\sn shapeType}{\\sv 20}}"), std::string::npos);
  EXPECT_NE(text.find("{\\sp{\\sn lineColor}{\\sv 255}}"), std::string::npos);
  // Line widths are in EMU, 12700 to the point, unlike the edges, which are in twips: 2 points
  // become 25400.
  EXPECT_NE(text.find("{\\sp{\\sn lineWidth}{\\sv 25400}}"), std::string::npos);
  EXPECT_NE(text.find("{\\sp{\\sn lineDashing}{\\sv 3}}"), std::string::npos);
  EXPECT_TRUE(BracesBalance(text));
}

TEST(RtfShapes, FreeformsDrawEachSegmentAsTwentyOneVertices) {
  CRtfRandom random;
  CRtfFreeShapeElement curve;
  curve.x = 10;
  curve.y = 20;
  curve.width = 100;
  curve.height = 50;
  // A segment is its start, its end and two control points, all in page coordinates. The vertices
  // are written relative to the shape's corner at (10, 20) and in twips, so the start (10, 70)
  // becomes (0, 1000) and the end (110, 70) becomes (2000, 1000).
  curve.segments.push_back({{10, 70}, {110, 70}, {{30, 20}, {90, 20}}});
  CRtfFreeShape shape(random);
  shape.Build(&curve);
  const std::string& text = shape.Text();
  EXPECT_NE(text.find("{\\sp{\\sn pVerticies}{\\sv 8;21;(0,1000);"), std::string::npos) << text;
  EXPECT_NE(text.find(";(2000,1000)}}"), std::string::npos);
  // The count of 43 follows from the vertices: one entry to begin, a pair for each of the 20 steps
  // between 21 vertices, and two entries to finish.
  EXPECT_NE(text.find("{\\sv 2;43;16384;" + Repeat("45824;1;", 20) + "45824;32768}}"), std::string::npos);
  EXPECT_NE(text.find("\\shpleft200\\shptop400\\shpright2200\\shpbottom1400"), std::string::npos);
  EXPECT_NE(text.find("{\\sp{\\sn geoRight}{\\sv 2000}}"), std::string::npos);
  EXPECT_TRUE(BracesBalance(text));

  // A shape without segments leaves out the vertex list altogether. A missing fill is written as
  // an opacity of 0 and a missing stroke as a line switched off.
  CRtfFreeShapeElement empty;
  empty.noFill = 1;
  empty.noStroke = 1;
  CRtfFreeShape none(random);
  none.Build(&empty);
  EXPECT_EQ(none.Text().find("pVerticies"), std::string::npos);
  EXPECT_NE(none.Text().find("{\\sv 2;1;16384;45824;32768}}"), std::string::npos);
  EXPECT_NE(none.Text().find("{\\sp{\\sn fillOpacity}{\\sv 0}}"), std::string::npos);
  EXPECT_NE(none.Text().find("{\\sp{\\sn fLine}{\\sv 0}}"), std::string::npos);

  // A straight segment's inner vertices lie on the line.
  const auto vertices = CRtfFreeShape::SegmentVertices({{{0, 0}, {20, 10}, {{0, 0}, {0, 0}}}}, {0, 0});
  // With y half of x along the whole segment, the check holds for a vertex anywhere on the line;
  // how the vertices are spaced is not tested.
  ASSERT_EQ(vertices.size(), 21u);
  for (const RtfPoint& v : vertices) EXPECT_NEAR(v.second, v.first / 2, 1e-4);
}

TEST(RtfShapes, PagePathsBecomeLinesAndFreeforms) {
  TestPage page(612, 792, 0,
                "1 0 0 rg 0 0 1 RG 2 w [3 3] 0 d 10 10 100 50 re B\n"
                "0 0 0 RG 50 700 m 150 650 l S\n"
                "100 100 m 150 200 200 200 250 100 c f\n");
  page.AddPaths();
  ASSERT_EQ(page.page().pathElements.size(), 3u);
  CRtfFreeShapeElement rectangle;
  BuildFreeShapeElement(*page.page().pathElements[0], page.page(), &rectangle);
  EXPECT_EQ(rectangle.segments.size(), 4u) << "three lines and the closing one";
  // Colours keep red in the low byte: the page's pure red fill is 0x0000FF and its pure blue
  // stroke 0xFF0000.
  EXPECT_EQ(rectangle.fillColor, 0x0000FFu);
  EXPECT_EQ(rectangle.strokeColor, 0xFF0000u);
  EXPECT_EQ(rectangle.lineWidth, 2);
  EXPECT_EQ(rectangle.dashStyle, 2);
  EXPECT_EQ(rectangle.noFill, 0.0f);
  EXPECT_EQ(rectangle.noStroke, 0.0f);
  CRtfRandom random;
  CRtfFreeShape shape(random);
  shape.Build(&rectangle);
  // Four segments of 21 vertices each make 84, so a corner shared by two segments is written
  // twice.
  EXPECT_NE(shape.Text().find("{\\sv 8;84;"), std::string::npos);

  CRtfLineElement line;
  BuildLineElement(*page.page().pathElements[1], page.page(), &line);
  EXPECT_FLOAT_EQ(line.x0, 50);
  // The page is 792 points high and device y runs downwards, so page y 700 becomes 92 and 650
  // becomes 142. In twips these are the 1840 and 2840 expected of the written shape.
  EXPECT_FLOAT_EQ(line.y0, 92) << "device y";
  EXPECT_FLOAT_EQ(line.x1, 150);
  EXPECT_FLOAT_EQ(line.y1, 142);
  EXPECT_NE(WriteLineShapeText(*page.page().pathElements[1], page.page(), 5, random)
                .find("\\shpleft1000\\shptop1840\\shpright3000\\shpbottom2840"),
            std::string::npos);

  CRtfFreeShapeElement curve;
  BuildFreeShapeElement(*page.page().pathElements[2], page.page(), &curve);
  ASSERT_EQ(curve.segments.size(), 1u) << "a path not closed stays open";
  EXPECT_EQ(curve.segments[0].controls.size(), 2u);
  // The path is painted with a fill operator alone, so its element must say that it has no stroke.
  EXPECT_EQ(curve.noStroke, 1.0f);
}

// A picture that writes fixed bytes as its JPEG.
class FixedPicture final : public CPageElement {
 public:
  FixedPicture() : CPageElement(LayoutItemKind::kGraphic) {}
  // Answers only a request for JPEG, and reports success only if the stream took all the bytes.
  bool WriteImage(IImageOutputStream* stream, PageImageType type) const override {
    if (type != PageImageType::kJpeg) return false;
    // The 0x0A in the middle shows that each byte becomes two hex digits: without the leading zero
    // the expected "ffd80affd9" would lose a digit.
    const unsigned char bytes[] = {0xFF, 0xD8, 0x0A, 0xFF, 0xD9};
    return stream->Write(bytes, sizeof bytes) == sizeof bytes;
  }
};

TEST(RtfShapes, PicturesCarryTheirDataSizeAndLinks) {
  CRtfRandom random;
  FixedPicture source;
  CRtfPictureElement picture;
  picture.x = 72;
  picture.y = 100;
  picture.pixelWidth = 100;
  picture.pixelHeight = 50;
  picture.scaleX = 2;
  picture.scaleY = 2;
  // The picture refers to its source by address, so the source is declared first and outlives the
  // shapes built from it.
  picture.source = &source;
  CRtfPictureShape shape(random);
  shape.Build(&picture);
  const std::string& text = shape.Text();
  EXPECT_NE(text.find("\\picscalex200\\picscaley200\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picwgoal2000"
                      "\\pichgoal1000\\jpegblip\nffd80affd9}"),
            std::string::npos)
      << text;
  // The goal size is the unscaled one, 100 pixels as 2000 twips, while the box includes the scale:
  // 1440 + 100 * 2 * 20 = 5440 on the right and 2000 + 50 * 2 * 20 = 4000 at the bottom.
  EXPECT_NE(text.find("\\shpleft1440\\shptop2000\\shpright5440\\shpbottom4000"), std::string::npos) << "the page's box";
  EXPECT_NE(text.find("\\sl2005\\slmult0"), std::string::npos);
  EXPECT_EQ(text.find("pihlShape"), std::string::npos);
  EXPECT_EQ(text.find("\\field"), std::string::npos);
  EXPECT_TRUE(BracesBalance(text));

  struct Case {
    int32_t kind;
    bool field;
    bool hyperlinkShape;
  };
  // A link can be written as a shape property, as a field around the picture, or as both. Kind 1
  // gets only the property, kind 2 neither, and kinds 3 and 4 both.
  for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{3, true, true}, Case{4, true, true}}) {
    picture.linkKind = c.kind;
    // The target has a backslash and a letter outside ASCII, so both kinds of escape are needed:
    // the backslash is doubled, and U+00FC is written as its decimal code 252 with "?" as the
    // fallback.
    picture.linkTarget = L"a\\b\u00FC";
    CRtfPictureShape linked(random);
    linked.Build(&picture);
    const std::string& t = linked.Text();
    EXPECT_EQ(t.find("HYPERLINK") != std::string::npos, c.field) << c.kind;
    EXPECT_EQ(t.find("{\\sp{\\sn pihlShape}{\\sv {\\*\\hl{\\hlfr a\\\\b\\u252?}{\\hlsrc a\\\\b\\u252?}}}}") !=
                  std::string::npos,
              c.hyperlinkShape)
        << c.kind << t;
    EXPECT_TRUE(BracesBalance(t)) << c.kind;
  }
  picture.linkKind = 3;
  CRtfPictureShape file(random);
  file.Build(&picture);
  // In the field the target's single backslash shows up as four, where the shape property has two.
  EXPECT_NE(file.Text().find("HYPERLINK \"a\\\\\\\\b\\u252?\"}}"), std::string::npos) << "escaped once";
  picture.linkKind = 4;
  CRtfPictureShape mail(random);
  mail.Build(&picture);
  // A mail target gets its "mailto:" prefix only in the field; the loop above expects the shape
  // property to hold the bare target. The backslash of the field's own switch is doubled too,
  // because the instruction is RTF text.
  EXPECT_NE(mail.Text().find("HYPERLINK \"mailto:a\\\\\\\\b\\u252?\" \\\\o \"mailto:"), std::string::npos);

  // The picture group is still written in full and closed, only with nothing between the line
  // break and its brace.
  picture.source = nullptr;
  CRtfPictureShape blank(random);
  blank.Build(&picture);
  EXPECT_NE(blank.Text().find("\\jpegblip\n}"), std::string::npos) << "no source, no data";
  EXPECT_TRUE(BracesBalance(blank.Text()));
}

TEST(RtfShapes, TextBoxesTurnTheirTextForQuarterRotations) {
  CRtfRandom random;
  for (uint64_t rotation : {0u, 90u, 270u}) {
    CRtfTextFrameElement frame;
    frame.rotation = rotation;
    frame.x = 10;
    frame.y = 20;
    frame.width = 30;
    frame.height = 40;
    CRtfTextBox box(random);
    box.Build(&frame);
    const std::string& text = box.Text();
    // The box keeps the frame's edges for each rotation; width and height are not swapped for a
    // quarter turn, since only the text's flow changes.
    EXPECT_NE(text.find("\\shpleft200\\shptop400\\shpright800\\shpbottom1200"), std::string::npos);
    // The last 8 characters are exactly the opening of the text group. Whoever writes the text
    // must also close the braces, so this test cannot ask for balance.
    EXPECT_EQ(text.substr(text.size() - 8), "{\\shptxt") << "left open for the text";
    // Against the clock the text reads upwards, with the clock downwards.
    const char* flow = rotation == 90 ? "{\\sv 2}}" : rotation == 270 ? "{\\sv 1}}" : nullptr;
    // Unturned text gets no flow property at all, rather than one with a default value.
    EXPECT_EQ(text.find("txflTextFlow") != std::string::npos, flow != nullptr);
    if (flow) {
      EXPECT_NE(text.find(std::string("txflTextFlow}") + flow), std::string::npos);
    }
  }
}

// Writes a grid into a new box with new font and colour tables, so calls don't affect one another,
// and checks the braces before the font and colour marks are replaced by numbers.
std::string TableText(CLayoutPage& page, const CTableGrid& grid) {
  CRtfRandom random;
  RtfFontTable fonts;
  RtfColorTable colors{RtfColor{0, 0, 0}};
  CRtfTableBox box(random);
  WriteTableShape(&box, grid, page, &fonts, &colors);
  EXPECT_TRUE(BracesBalance(box.Text())) << box.Text();
  return rtf_test::Resolved(box.Text());
}

TEST(RtfShapes, TablesFollowTheGridFromTheTop) {
  TestPage page;
  // Rows 100-150 (bottom) and 150-200 (top); columns 72-172 and 172-272.
  CTableGrid& simple = AddTable(page.page(), {100, 150, 200}, {72, 172, 272},
                                {{0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}});
  // A cell is given as first row, row span, first column, column span, and rows count upwards from
  // the bottom of the page. Row 1 is therefore the upper one here, which the output has to write
  // first, as row 0.
  CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(*simple.GetCellAt(1, 0)->CreateFrame(CTextFrame()))));
  AddWord(AddLine(paragraph), L"top-left", CPdfiumRect::FromLRBT(80, 150, 180, 192));
  paragraph.lines.front()->rect = paragraph.lines.front()->words.front()->rect;
  std::string text = TableText(page.page(), simple);
  // Left and top are the grid's own edges: 72 * 20 = 1440 and (792 - 200) * 20 = 11840. Right and
  // bottom lie 60 twips, or 3 points, beyond the grid: 5440 + 60 and 13840 + 60.
  EXPECT_NE(text.find("\\shpleft1440\\shptop11840\\shpright5500\\shpbottom13900"), std::string::npos) << text;
  EXPECT_EQ(Count(text, "\\row\n"), 2u);
  EXPECT_EQ(Count(text, "\\cell\n"), 4u);
  // A negative row height is an exact one in RTF, so the row stays at 50 points, or 1000 twips,
  // whatever its text needs.
  EXPECT_NE(text.find("\\trowd\\irow0\\trgaph0\\trrh-1000\\trql\\trleft0"), std::string::npos);
  const size_t topText = text.find(" top-left}");
  ASSERT_NE(topText, std::string::npos);
  EXPECT_LT(topText, text.find("\\irow1")) << "the upper row comes first";
  // Cell edges count from the table's left and not from the page's, so the right ends of two
  // columns of 100 points are 2000 and 4000.
  EXPECT_NE(text.find("\\cellx2000\n"), std::string::npos);
  EXPECT_NE(text.find("\\cellx4000\n"), std::string::npos);
  EXPECT_NE(text.find("\\pard\\plain\\intbl"), std::string::npos);
  // The table's closing paragraph is the box's: a paragraph mark outside
  // the text group would add a line to the page's body.
  EXPECT_NE(text.find("\\row\n\\pard\\par}"), std::string::npos) << text;
  // The search also finds "\\pard", so neither a paragraph mark nor a paragraph reset may stand
  // outside the text group.
  EXPECT_EQ(OutsideTextGroup(text).find("\\par"), std::string::npos) << OutsideTextGroup(text);
  EXPECT_TRUE(BracesBalance(text));

  TestPage second;
  // The left cell spans both rows and the upper right one spans two columns. The vertical merge
  // has to start in the upper row and continue in the lower one, although the cell itself is
  // recorded from the bottom row.
  CTableGrid& merged = AddTable(second.page(), {100, 150, 200}, {72, 172, 272, 372},
                                {{0, 2, 0, 1}, {1, 1, 1, 2}, {0, 1, 1, 1}, {0, 1, 2, 1}});
  text = TableText(second.page(), merged);
  EXPECT_EQ(Count(text, "\\clvmgf"), 1u);
  EXPECT_EQ(Count(text, "\\clvmrg"), 1u);
  EXPECT_LT(text.find("\\clvmgf"), text.find("\\clvmrg"));
  EXPECT_EQ(Count(text, "\\trrh-1000"), 2u) << "a merged first cell does not stretch its rows";
  const size_t firstRow = text.find("\\irow0");
  const size_t secondRow = text.find("\\irow1");
  EXPECT_EQ(Count(text.substr(firstRow, secondRow - firstRow), "\\cellx"), 2u) << "the wide cell is one";
  EXPECT_NE(text.find("\\cellx6000\n", firstRow), std::string::npos);

  TestPage third;
  // The row has two columns but a cell only for the first.
  CTableGrid& holed = AddTable(third.page(), {100, 150}, {72, 172, 272}, {{0, 1, 0, 1}});
  text = TableText(third.page(), holed);
  EXPECT_EQ(text.find("\\shptxt"), std::string::npos) << "a row without all its cells writes no table";
  // A single row edge encloses no row, so there is no text group, but the text box shape itself is
  // still written.
  CTableGrid& flat = AddTable(third.page(), {100}, {72, 172}, {});
  text = TableText(third.page(), flat);
  EXPECT_EQ(text.find("\\shptxt"), std::string::npos);
  EXPECT_NE(text.find("{\\sp{\\sn shapeType}{\\sv 202}}"), std::string::npos);
}

}  // namespace

namespace {

// Each line of a merged cell is a paragraph group of its own, so that a
// reader keeps the cell's paragraphs (and each one's indent) apart inside
// the box: a paragraph mark outside a group is lost there, and the cell's
// lines run together with the last one's indent.
// A table box names only fonts of the font table: readers take an
// unknown number as the default font, and checkers report it.
TEST(RtfShapes, TableBoxesNameOnlyFontsOfTheTable) {
  TestPage page;
  CTableGrid& grid = AddTable(page.page(), {100, 150}, {72, 172}, {{0, 1, 0, 1}});
  CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(*grid.GetCellAt(0, 0)->CreateFrame(CTextFrame()))));
  AddWord(AddLine(paragraph), L"cell", CPdfiumRect::FromLRBT(80, 120, 110, 122));
  paragraph.lines.front()->rect = paragraph.lines.front()->words.front()->rect;
  CRtfRandom random;
  RtfFontTable fonts;
  RtfColorTable colors{RtfColor{0, 0, 0}};
  CRtfTableBox box(random);
  // Calls the writer directly rather than through TableText, because the check needs the font
  // table that the call filled.
  WriteTableShape(&box, grid, page.page(), &fonts, &colors);
  const std::string text = rtf_test::Resolved(box.Text());
  ASSERT_NE(text.find("cell"), std::string::npos) << text;
  const std::regex font("\\\\f(\\d+)");
  size_t named = 0;
  // A font number is an index into the table, so it must be below the table's size. The pattern
  // wants a digit right after the "f", which keeps font sizes such as "\\fs24" out.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), font); it != std::sregex_iterator(); ++it, ++named)
    EXPECT_LT(std::stoul((*it)[1]), fonts.size()) << text;
  // Without a count the loop would also pass on text that names no font at all.
  EXPECT_GT(named, 0u) << text;
}

TEST(RtfShapes, TableCellParagraphsAreGroupsOfTheirOwn) {
  TestPage page;
  CTableGrid& merged = AddTable(page.page(), {100, 150, 200}, {72, 372, 472},
                                {{0, 2, 0, 1}, {1, 1, 1, 1}, {0, 1, 1, 1}});
  // The cell starts in row 0 and spans two rows, so asking for row 1 reaches the same merged cell.
  CTextFrame& frame = *merged.GetCellAt(1, 0)->CreateFrame(CTextFrame());
  CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(frame)));
  const struct {
    const wchar_t* word;
    float left;
    float bottom;
  } lines[] = {{L"Payments", 73, 185}, {L"second", 130, 170}, {L"third", 130, 155}};
  for (const auto& line : lines) {
    CTextLine& added = AddLine(paragraph);
    AddWord(added, line.word, CPdfiumRect::FromLRBT(line.left, line.left + 40, line.bottom, line.bottom + 10));
    added.rect = added.words.front()->rect;
  }
  const std::string text = TableText(page.page(), merged);
  // The cell's text runs from its first paragraph group to the first cell mark after it; both must
  // be found before the part between them is cut out.
  const size_t start = text.find("{\\pard\\plain\\intbl");
  const size_t end = text.find("\\cell\n", start);
  ASSERT_NE(start, std::string::npos) << text;
  ASSERT_NE(end, std::string::npos) << text;
  const std::string cell = text.substr(start, end - start);
  // The same count with and without the opening brace means that no paragraph starts outside a
  // group.
  EXPECT_EQ(Count(cell, "\\pard\\plain\\intbl"), 3u) << cell;
  EXPECT_EQ(Count(cell, "{\\pard\\plain\\intbl"), 3u) << "every paragraph opens a group: " << cell;
  // Three paragraphs have only two marks, because the cell mark ends the last one.
  EXPECT_EQ(Count(cell, "\\par}{\\pard\\plain\\intbl"), 2u) << "every mark closes its group: " << cell;
  EXPECT_EQ(cell.back(), '}') << "the last paragraph's group closes before the cell ends: " << cell;
  EXPECT_TRUE(BracesBalance(cell)) << cell;
  // Each group keeps its own indent: the first line at the cell's left,
  // the later two 57 points in.
  const std::regex indent("\\{\\\\pard\\\\plain\\\\intbl\\\\li(\\d+)");
  std::vector<int> indents;
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), indent); it != std::sregex_iterator(); ++it)
    indents.push_back(std::stoi((*it)[1]));
  // Indents count from the cell's left edge at 72 points: (73 - 72) * 20 = 20 and (130 - 72) * 20
  // = 1160. If the groups ran together, the lines would not keep separate values.
  EXPECT_EQ(indents, (std::vector<int>{20, 1160, 1160})) << cell;
}

}  // namespace
