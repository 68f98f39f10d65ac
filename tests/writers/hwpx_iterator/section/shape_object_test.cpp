/*
 * Tests the parts that drawn shapes share: name tables, size and position, fill, line and comment,
 * then rectangles, curves and text frames built on them. Each shape is filled through its setters
 * and compared as printed XML. Repeating a setter is a main concern, since a shape may be placed
 * or styled more than once and must still hold a single element of each sort.
 */
#include <gtest/gtest.h>

#include "tests/writers/hwpx_iterator/section/section_print.h"
#include "writers/hwpx_iterator/model/line_end_names.h"
#include "writers/hwpx_iterator/section/curve.h"
#include "writers/hwpx_iterator/section/draw_text.h"
#include "writers/hwpx_iterator/section/rect.h"
#include "writers/hwpx_iterator/section/text_assembly.h"

namespace hwpx_iterator {
namespace {

using testing_support::Count;
using testing_support::Print;

TEST(HwpxShapeObject, NameTablesAndPositions) {
  EXPECT_STREQ(GetLineCapName(1), "FLAT");
  EXPECT_STREQ(GetArrowStyleName(3), "HALLOWED_DIAMOND");
  EXPECT_STREQ(GetArrowSizeName(4), "NORMAL_NORMAL");
  // An index without a name gives an empty string and not null, so the result can be used as text
  // without a check.
  EXPECT_STREQ(GetLineCapName(2), "");
  EXPECT_STREQ(GetArrowStyleName(63), "");

  CHwpxShapeObject shape("hp:x", 7);
  shape.SetTextWrap(3);
  shape.SetNumberingType(2);
  HwpxSzInfo first;
  first.width = 1;
  shape.SetSz(first);
  // Added between the two sizes to show that the second hp:sz takes the place of the first instead
  // of moving to the end.
  shape.SetOffset(0, 0);
  HwpxSzInfo second;
  second.width = 2;
  shape.SetSz(second);
  HwpxPosInfo pos;
  pos.horzAlign = 2;
  pos.vertRelTo = 2;
  pos.horzRelTo = 2;
  // Negative offsets print as unsigned 32-bit numbers: 4294967296 - 5 = 4294967291.
  pos.horzOffset = -5;
  shape.SetPos(pos);
  shape.SetShapeComment(L"This is Picture.");
  std::string xml = Print(shape);
  EXPECT_NE(xml.find("numberingType=\"TABLE\""), std::string::npos);
  EXPECT_NE(xml.find("textWrap=\"TOP_AND_BOTTOM\""), std::string::npos);
  // One hp:sz, where the first call put it, with the second call's width.
  EXPECT_EQ(Count(xml, "<hp:sz "), 1u);
  EXPECT_LT(xml.find("<hp:sz "), xml.find("<hp:offset"));
  EXPECT_NE(xml.find("width=\"2\" widthRelTo=\"ABSOLUTE\""), std::string::npos);
  EXPECT_NE(xml.find("<hp:pos affectLSpacing=\"0\" allowOverlap=\"1\" flowWithText=\"1\" holdAnchorAndSO=\"0\" "
                     "horzAlign=\"RIGHT\" horzOffset=\"4294967291\" horzRelTo=\"COLUMN\" treatAsChar=\"0\" "
                     "vertAlign=\"TOP\" vertOffset=\"0\" vertRelTo=\"PARA\" />"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<hp:shapeComment>This&#160;is&#160;Picture.</hp:shapeComment>"), std::string::npos);
}

TEST(HwpxShapeObject, RectCurveAndFrameDefaults) {
  auto rect = CreateRect(0);
  // The arguments are left, top, right, bottom, not a size: the corners run from 10,20 to 30,20,
  // then 30,40 and 10,40.
  rect->SetRectBox(10, 20, 30, 40);
  auto brush = std::make_shared<CHwpxNode>("hc:winBrush");
  brush->SetAttributeInt("alpha", 1);
  rect->SetShapeFillBrush(brush);
  auto brush2 = std::make_shared<CHwpxNode>("hc:winBrush");
  brush2->SetAttributeInt("alpha", 2);
  // A second brush replaces the first, so just alpha 2 remains.
  rect->SetShapeFillBrush(brush2);
  HwpxLineInfo none;
  none.color = 0xFFFFFFFFu;
  // Packs several fields into one number: style 1 in the low bits (SOLID), end cap 1 from bit 6
  // (FLAT), head style 3 from bit 10 (HALLOWED_DIAMOND), head size 4 from bit 22 (NORMAL_NORMAL)
  // and tail fill in bit 31. Fields left at 0 print as NONE or SMALL_SMALL.
  none.properties = 1u | (1u << 6) | (3u << 10) | (4u << 22) | (1u << 31);
  rect->SetLineShape(none);
  rect->SetDrawText(CreateDrawText());
  std::string xml = Print(*rect);
  EXPECT_NE(xml.find("<hc:pt0 x=\"10\" y=\"20\" /><hc:pt1 x=\"30\" y=\"20\" /><hc:pt2 x=\"30\" y=\"40\" />"
                     "<hc:pt3 x=\"10\" y=\"40\" />"),
            std::string::npos)
      << xml;
  EXPECT_EQ(Count(xml, "<hc:fillBrush>"), 1u);
  EXPECT_NE(xml.find("<hc:fillBrush><hc:winBrush alpha=\"2\" /></hc:fillBrush>"), std::string::npos);
  EXPECT_NE(xml.find("<hp:lineShape alpha=\"0\" color=\"#FFFFFFFF\" endCap=\"FLAT\" headStyle=\"HALLOWED_DIAMOND\" "
                     "headSz=\"NORMAL_NORMAL\" headfill=\"0\" outlineStyle=\"NORMAL\" style=\"SOLID\" "
                     "tailStyle=\"NONE\" tailSz=\"SMALL_SMALL\" tailfill=\"1\" width=\"0\" />"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<hp:shadow alpha=\"0\" color=\"#000000\" offsetX=\"0\" offsetY=\"0\" type=\"NONE\" />"),
            std::string::npos);
  EXPECT_NE(xml.find("ratio=\"0\""), std::string::npos);
  EXPECT_NE(xml.find("<hp:drawText><hp:textMargin bottom=\"0\" left=\"0\" right=\"0\" top=\"0\" />"
                     "<hp:subList hasNumRef=\"0\" hasTextRef=\"0\" lineWrap=\"BREAK\" linkListIDRef=\"0\" "
                     "linkListNextIDRef=\"0\" textDirection=\"HORIZONTAL\" textHeight=\"0\" textWidth=\"0\" "
                     "vertAlign=\"TOP\" /></hp:drawText>"),
            std::string::npos)
      << xml;

  auto curve = CreateCurve(3);
  // Type 0 is a line and 1 a curve. The two points are start and end, but print as x1, x2, y1, y2
  // because attributes are sorted by name.
  curve->AddCurveSegment(0, {1, 2}, {3, 4});
  curve->AddCurveSegment(1, {3, 4}, {5, 6});
  curve->AddCurveSegment(0, {5, 6}, {1, 2});
  xml = Print(*curve);
  EXPECT_NE(xml.find("<hp:shapeComment>This&#160;is&#160;Curve.</hp:shapeComment>"), std::string::npos);
  size_t a = xml.find("<hp:seg type=\"LINE\" x1=\"1\" x2=\"3\" y1=\"2\" y2=\"4\" />");
  size_t b = xml.find("<hp:seg type=\"CURVE\" x1=\"3\"");
  size_t c = xml.find("<hp:seg type=\"LINE\" x1=\"5\"");
  ASSERT_NE(a, std::string::npos) << xml;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  // Needed besides the order checks, because a missing last segment would give npos, which is
  // larger than any position.
  EXPECT_NE(c, std::string::npos);
}

TEST(HwpxShapeObject, ShapePlacement) {
  CHwpxShapeObject shape("hp:rect", 0);
  // The arguments after the box are the angle and a minimum width. The corner is written twice, to
  // hp:pos and to hp:offset, and the centre is half of the size, 500 and 1000.
  SetShapePlacement(shape, {5, 7.5f, 10, 20}, 90, 0);
  std::string xml = Print(shape);
  EXPECT_NE(xml.find("horzOffset=\"500\""), std::string::npos);
  EXPECT_NE(xml.find("vertOffset=\"750\""), std::string::npos);
  EXPECT_NE(xml.find("<hp:offset x=\"500\" y=\"750\" />"), std::string::npos);
  EXPECT_NE(xml.find("<hp:rotationInfo angle=\"90\" centerX=\"500\" centerY=\"1000\" rotatecenterdirty=\"0\" "
                     "rotateimage=\"1\" />"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<hp:sz height=\"2000\" heightRelTo=\"ABSOLUTE\" protect=\"0\" width=\"1000\""),
            std::string::npos);
  EXPECT_NE(xml.find("numberingType=\"PICTURE\""), std::string::npos);
  // A minimum width above the box's own widens it.
  SetShapePlacement(shape, {5, 7.5f, 10, 20}, 0, 3000);
  // The minimum is in output units: 3000 beats the box's own 10 * 100 = 1000, and the height is
  // left alone.
  EXPECT_NE(Print(shape).find("<hp:curSz height=\"2000\" width=\"3000\" />"), std::string::npos);
}

}  // namespace
}  // namespace hwpx_iterator
