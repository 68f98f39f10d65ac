// The shape component elements on a bare document, printed: value
// formats, re-set attributes, the matrix and corner adders' limits, text
// nodes, and the curve's adders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writers/hwpx/owpml/curve.h"
#include "writers/hwpx/owpml/shape_components.h"
#include "writers/ooxml/xml_document.h"
#include "writers/ooxml/xml_printer.h"

namespace {

using namespace hwpx::owpml;

// The printed element without white space between tags.
std::string Printed(const CElement& element) {
  std::vector<char> buffer;
  AppendXmlNode(buffer, element.GetNode().GetNode());
  std::string out;
  std::string text(buffer.begin(), buffer.end());
  // After a closing '>' the gap is skipped only when the next non-blank character is '<'. White
  // space that leads into text therefore stays, which is why the markpen expectations still hold
  // "\n\ta". White space that follows text is kept too, since only a '>' starts a skip.
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != '>') continue;
    size_t next = text.find_first_not_of(" \t\r\n", i + 1);
    if (next != std::string::npos && text[next] == '<') i = next - 1;
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

TEST(OwpmlShapeComponents, ValuesAndReSetAttributes) {
  CXmlDocument doc;
  CLineShape line(CXmlNode::NewElement(&doc, "hp:lineShape"));
  line.SetWidth(-5);
  line.SetColor(0, 0, 255);
  line.SetAlpha(1);
  // Each component keeps only its low eight bits: 0x1FF gives FF, 0x180 gives 80 and 0x100 gives
  // 00. Setting an attribute again also moves it to the end, so color now prints after alpha
  // although it was first set before it.
  line.SetColor(0x1FF, 0x180, 0x100);
  EXPECT_EQ(Printed(line), R"(<hp:lineShape width="-5" alpha="1" color="#FF8000"/>)");
  CMarkpenBegin pen(CXmlNode::NewElement(&doc, "hp:markpenBegin"));
  // With the flag false the colour is written as bare hex digits, without the '#' that the line
  // shape and the shadow write.
  pen.SetColor(false, 0x12, 0xAB, 0);
  pen.AppendText(std::wstring_view(L"a"));
  pen.AppendText(std::wstring_view(L"\u00e9"));
  // Two text nodes, each on a line of its own.
  EXPECT_EQ(Printed(pen), "<hp:markpenBegin color=\"12AB00\">\n\ta\n\t\xc3\xa9\n</hp:markpenBegin>");
  // With the flag true the components are ignored and the word "auto" replaces the earlier value;
  // the text nodes already added stay as they are.
  pen.SetColor(true, 1, 2, 3);
  EXPECT_EQ(Printed(pen), "<hp:markpenBegin color=\"auto\">\n\ta\n\t\xc3\xa9\n</hp:markpenBegin>");
  CShadow shadow(CXmlNode::NewElement(&doc, "hp:shadow"));
  shadow.SetColor(0xB2, 0xB2, 0xB2);
  shadow.SetOffsetX(0);
  EXPECT_EQ(Printed(shadow), R"(<hp:shadow color="#B2B2B2" offsetX="0"/>)");
}

TEST(OwpmlShapeComponents, MatrixAndCornerAddersStopAtTheirLimits) {
  CXmlDocument doc;
  CRenderingInfo rendering(CXmlNode::NewElement(&doc, "hp:renderingInfo"));
  rendering.SetMatrixDirty(0);
  rendering.SetRenderInfoBackup(1);
  // Kinds 0 to 2 are accepted. A refused kind returns an invalid handle and adds no element, so
  // GetMatrix still has nothing to return afterwards.
  EXPECT_FALSE(rendering.AddMatrix(3).IsValid());
  EXPECT_FALSE(rendering.AddMatrix(-1).IsValid());
  EXPECT_FALSE(rendering.GetMatrix().IsValid());
  rendering.AddMatrix(0).SetIdentity();
  EXPECT_FALSE(rendering.AddMatrix(7).IsValid());
  EXPECT_TRUE(rendering.GetMatrix().IsValid()) << "an unknown kind keeps the remembered matrix";
  // Only e3 is set, and only e3 is printed: a new matrix has no default attributes until
  // SetIdentity or a setter writes them.
  rendering.AddMatrix(2).SetE3(-4);
  EXPECT_EQ(Printed(rendering), R"(<hp:renderingInfo matrixdirty="0" renderinfobackup="1">)"
                                R"(<hc:transMatrix e1="1" e2="0" e3="0" e4="0" e5="1" e6="0"/>)"
                                R"(<hc:rotMatrix e3="-4"/></hp:renderingInfo>)");
  CImgRect rect(CXmlNode::NewElement(&doc, "hp:imgRect"));
  // Corners 0 to 3 exist, so 4 yields an invalid handle on which SetX does nothing. The points
  // print in call order, pt3 before pt0, not sorted by index.
  for (int i : {3, 4, 0}) {
    CImgPoint point = rect.AddPt(i);
    EXPECT_EQ(point.IsValid(), i < 4) << i;
    point.SetX(i);
  }
  EXPECT_EQ(Printed(rect), R"(<hp:imgRect><hc:pt3 x="3"/><hc:pt0 x="0"/></hp:imgRect>)");
}

TEST(OwpmlShapeComponents, CurveAddersAppendInCallOrder) {
  CXmlDocument doc;
  CCurve curve(CXmlNode::NewElement(&doc, "hp:curve"));
  EXPECT_FALSE(curve.GetLineShape().IsValid());
  curve.AddSeg().SetType("LINE");
  curve.AddLineShape().SetWidth(1);
  curve.AddSeg().SetType("CURVE");
  curve.AddLineShape().SetWidth(2);
  // GetLineShape returns the line shape added last, so the style lands on the one with width 2 and
  // the first stays unchanged.
  curve.GetLineShape().SetStyle("SOLID");
  curve.AddShapeComment().AppendText(std::string_view("x"));
  EXPECT_EQ(Printed(curve), R"(<hp:curve><hp:seg type="LINE"/><hp:lineShape width="1"/><hp:seg type="CURVE"/>)"
                            R"(<hp:lineShape width="2" style="SOLID"/><hp:shapeComment>x</hp:shapeComment></hp:curve>)");
  // A handle without an element writes nothing and does not crash.
  CCurve empty;
  empty.AddOffset().SetX(1);
  empty.AddShapeComment().AppendText(std::wstring_view(L"y"));
  EXPECT_FALSE(empty.GetLineShape().IsValid());
}

}  // namespace
