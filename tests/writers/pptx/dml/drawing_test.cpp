// Graphic objects, word-processing anchors, pictures with their fills and
// the spreadsheet drawing anchor, marker and shape.

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/table.h"
#include "writers/pptx/dml/wp_drawing.h"
#include "writers/pptx/dml/xdr_drawing.h"

namespace {

using namespace vantrel::testing;

// Written exactly as Attributes() renders a declaration, so a test can append it to the other
// pairs it expects.
const std::string kXmlnsA = std::string("xmlns:a=\"") + ooxml::ns::kA + "\"";
const std::string kXmlnsPic = std::string("xmlns:pic=\"") + ooxml::ns::kPic + "\"";

// The child carries a stale xmlns:a="x" in front of another attribute. Wrapping it through
// FindGraphic must drop that declaration and append the real one, which is why the expected text
// has other="1" first. A second xmlns:a on one element would make the XML ill-formed.
TEST(GraphicalObject, WrappingDeclaresThePrefixOnce) {
  ElementFixture f("wp:anchor");
  CXmlNode graphic(&f.document, f.root.AddChild("a:graphic"));
  graphic.SetAttributeString("xmlns:a", "x");
  graphic.SetAttributeString("other", "1");
  dml::CWpAnchor anchor(&f.document, f.root.GetNode());
  auto wrapped = anchor.FindGraphic();
  EXPECT_EQ(Attributes(wrapped), "other=\"1\" " + kXmlnsA);
}

TEST(GraphicalObject, ContentKindsAndTheirUri) {
  ElementFixture f("a:graphic");
  dml::CGraphicalObject graphic(&f.document, f.root.GetNode());
  // The result is null, yet a:graphicData is present on the next line although no add was called.
  // Code that wraps a graphic just to look at it must expect this empty group.
  EXPECT_EQ(graphic.FindTable(), nullptr);
  EXPECT_EQ(ChildNames(graphic), "a:graphicData");
  EXPECT_EQ(ChildNames(graphic.GetOrAddGraphicData()), "");

  // The first table gets a row so that replacement can be seen: after the second AddTable there is
  // one a:tbl, and it has no a:tr.
  graphic.AddTable()->AddTr();
  graphic.AddTable();
  auto data = graphic.GetOrAddGraphicData();
  EXPECT_EQ(Attributes(data), std::string("uri=\"") + ooxml::ns::kDrawingTable + "\"");
  EXPECT_EQ(ChildNames(data), "a:tbl");
  EXPECT_EQ(ChildNames(graphic.FindTable()), "");

  // Each content kind starts from a fresh fixture, because the kind added decides the uri of the
  // shared a:graphicData.
  ElementFixture p("a:graphic");
  dml::CGraphicalObject pictureGraphic(&p.document, p.root.GetNode());
  auto picture = pictureGraphic.AddPic();
  EXPECT_EQ(Attributes(picture), kXmlnsPic);
  EXPECT_EQ(Attributes(pictureGraphic.GetOrAddGraphicData()),
            std::string("uri=\"") + ooxml::ns::kPic + "\"");

  ElementFixture w("a:graphic");
  dml::CGraphicalObject shapeGraphic(&w.document, w.root.GetNode());
  auto shape = shapeGraphic.AddWsp();
  EXPECT_STREQ(shape->GetNode()->name(), "wps:wsp");
  EXPECT_EQ(Attributes(shapeGraphic.GetOrAddGraphicData()),
            std::string("uri=\"") + ooxml::ns::kWps + "\"");
  // The new content has the same name as the shape already there, so the name list alone would not
  // tell them apart. The single wps:wsp shows that the old one went, and the node comparison shows
  // that the one left is the element handed in.
  auto content = std::make_shared<CXmlNode>(CXmlNode::NewElement(&w.document, "wps:wsp"));
  shapeGraphic.SetGraphicDataContent(content);
  EXPECT_EQ(ChildNames(shapeGraphic.GetOrAddGraphicData()), "wps:wsp");
  EXPECT_EQ(Child(shapeGraphic, "a:graphicData")->first_node(), content->GetNode());
}

TEST(WpAnchor, PositionsWrapsAndExtent) {
  ElementFixture f("wp:anchor");
  dml::CWpAnchor anchor(&f.document, f.root.GetNode());
  // x and y are checked separately. The y value is one below -27273042329600, the lowest
  // coordinate the setters take, so y is left out while x="0" is still written.
  anchor.SetSimplePosXY(0, -27273042329601);
  anchor.SetPositionHRelativeFrom(dml::RelFromH::kColumn);
  // The offset is set, then the alignment, then the offset again. The second offset replaces the
  // first and lands behind wp:align, giving "wp:align wp:posOffset" with the value 5. Setting one
  // of the two does not remove the other.
  anchor.SetPositionHPosOffset(-12700);
  anchor.SetPositionHAlign(dml::AlignH::kCenter);
  anchor.SetPositionHPosOffset(5);
  // The table holds five names, at 0 to 4, so 5 is the first position past it. The wp:align
  // element is still made, with empty text.
  anchor.SetPositionVAlign(dml::AlignV{5});
  // An extent may not be negative. The element stays and carries no cx attribute.
  anchor.AddExtent()->SetCx(-1);
  // Switching the flag on twice leaves a single wp:wrapNone.
  anchor.SetWrapNone(true);
  anchor.SetWrapNone(true);
  anchor.AddDocPr()->SetId(1);
  anchor.AddCNvGraphicFramePr()->AddGraphicFrameLocks()->SetNoChangeAspect(true);
  anchor.AddGraphic();
  anchor.SetDistT(0);
  anchor.SetBehindDoc(false);
  EXPECT_EQ(ChildNames(anchor),
            "wp:simplePos wp:positionH wp:positionV wp:extent wp:wrapNone wp:docPr "
            "wp:cNvGraphicFramePr a:graphic");
  EXPECT_EQ(Attributes(anchor), "distT=\"0\" behindDoc=\"0\"");
  EXPECT_EQ(Attributes(Child(anchor, "wp:simplePos")), "x=\"0\"");
  // Child returns a raw node, so going one level deeper needs a new CXmlNode around it, as in the
  // lines below.
  XmlNodeRecord* horizontal = Child(anchor, "wp:positionH");
  EXPECT_EQ(Attributes(horizontal), "relativeFrom=\"column\"");
  EXPECT_EQ(ChildNames(horizontal), "wp:align wp:posOffset");
  EXPECT_EQ(ValueOf(Child(CXmlNode(&f.document, horizontal), "wp:posOffset")), "5");
  EXPECT_EQ(ValueOf(Child(CXmlNode(&f.document, Child(anchor, "wp:positionV")), "wp:align")), "");
  EXPECT_EQ(Attributes(anchor.FindExtent()), "");
  EXPECT_EQ(Attributes(anchor.FindCNvGraphicFramePr()->FindGraphicFrameLocks()),
            "noChangeAspect=\"1\" " + kXmlnsA);  // wrapped again: moved to the end
  anchor.SetWrapNone(false);
  EXPECT_EQ(anchor.FindChild("wp:wrapNone"), nullptr);
  anchor.AddWrapSquare();
  EXPECT_NE(anchor.FindWrapSquare(), nullptr);
}

TEST(WpInline, SharesTheDrawingChildren) {
  ElementFixture f("wp:inline");
  dml::CWpInline drawing(&f.document, f.root.GetNode());
  drawing.SetDistL(114300);
  auto extent = drawing.AddExtent();
  // 27273042316900 is the largest extent accepted and 27273042316901 the first one refused, so cx
  // is written and cy is not.
  extent->SetCx(27273042316900);
  extent->SetCy(27273042316901);
  // One below the lowest coordinate: the wp:effectExtent element is created but stays without
  // attributes.
  drawing.AddEffectExtent()->SetL(-27273042329601);
  drawing.AddDocPr()->SetName(L"Picture 1");
  drawing.AddGraphic()->AddPic();
  EXPECT_EQ(ChildNames(drawing), "wp:extent wp:effectExtent wp:docPr a:graphic");
  EXPECT_EQ(Attributes(extent), "cx=\"27273042316900\"");
  EXPECT_EQ(Attributes(drawing.FindEffectExtent()), "");
  EXPECT_EQ(Attributes(drawing.FindDocPr()), "name=\"Picture 1\"");
}

// A find on an empty picture returns null and leaves no pic:nvPicPr behind, while the adds create
// that group when they first need it. The second AddCNvPr replaces the first inside the group, so
// the id 4 is gone at the end.
TEST(Picture, NonVisualChildrenLiveInTheirGroup) {
  ElementFixture f("pic:pic");
  dml::CPicture picture(&f.document, f.root.GetNode());
  EXPECT_EQ(picture.FindCNvPr(), nullptr);
  EXPECT_EQ(ChildNames(picture), "");
  auto first = picture.AddCNvPr();
  first->SetId(4);
  picture.AddCNvPr();
  picture.AddCNvPicPr()->AddPicLocks()->SetNoChangeAspect(true);
  picture.AddBlipFill();
  picture.AddSpPr();
  EXPECT_EQ(ChildNames(picture), "pic:nvPicPr pic:blipFill pic:spPr");
  EXPECT_EQ(ChildNames(Child(picture, "pic:nvPicPr")), "pic:cNvPr pic:cNvPicPr");
  EXPECT_EQ(Attributes(picture.FindCNvPr()), "");
  EXPECT_EQ(ChildNames(picture.FindCNvPicPr()), "a:picLocks");

  // Every handle built on the node declares xmlns:pic again. The attribute must still occur once,
  // however many handles have been made.
  dml::CPicture again(&f.document, f.root.GetNode());
  dml::CPicture third(&f.document, f.root.GetNode());
  EXPECT_EQ(Attributes(third), kXmlnsPic);
}

// The edge setters share one a:srcRect and the tile setters one a:tile, so several calls add
// attributes to one element instead of repeating it. A dpi of 0 is a real value and is written.
// The tx value is one above the upper limit and is dropped, and alignment 9 is the first position
// past a table of nine names, hence algn="". The relationship number 2 becomes the text rId2.
TEST(BlipFill, SourceRectangleTileAndStretch) {
  ElementFixture f("p:blipFill");
  dml::CBlipFillProperties fill(&f.document, f.root.GetNode());
  fill.SetRotWithShape(true);
  fill.SetDpi(0);
  fill.AddBlip()->SetEmbed(2);
  fill.SetSrcRectL(5000);
  fill.SetSrcRectR(7000);
  fill.SetTileTx(27273042316901);
  fill.SetTileAlgn(dml::RectAlignment{9});
  fill.SetTileFlip(dml::TileFlipMode::kXy);
  EXPECT_EQ(fill.FindStretchFillRect(), nullptr);
  fill.AddStretchFillRect()->SetT(-100);
  EXPECT_EQ(Attributes(fill), "rotWithShape=\"1\" dpi=\"0\"");
  EXPECT_EQ(ChildNames(fill), "a:blip a:srcRect a:tile a:stretch");
  EXPECT_EQ(Attributes(Child(fill, "a:srcRect")), "l=\"5000\" r=\"7000\"");
  EXPECT_EQ(Attributes(Child(fill, "a:tile")), "algn=\"\" flip=\"xy\"");
  EXPECT_EQ(Attributes(fill.FindStretchFillRect()), "t=\"-100\"");
  EXPECT_EQ(Attributes(fill.FindBlip()), "r:embed=\"rId2\"");
}

TEST(XdrAnchor, MarkerExtentAndPicture) {
  ElementFixture f("xdr:oneCellAnchor");
  dml::CXdrAnchor anchor(&f.document, f.root.GetNode());
  // Marker values are child elements with text. Setting the column a second time removes the old
  // child and appends a new one, so xdr:col ends up last with the value 5. The row is the largest
  // unsigned 64-bit number and must print without turning negative.
  auto from = anchor.AddFrom();
  from->SetCol(3);
  from->SetColOff(0);
  from->SetRow(18446744073709551615ull);
  from->SetCol(5);
  auto extent = anchor.AddExt();
  extent->SetCx(-1);
  extent->SetCy(27273042316900);
  anchor.AddPic();
  EXPECT_EQ(ChildNames(anchor), "xdr:from xdr:ext xdr:pic");
  // Node identity matters here: a replacing add would give an equal-looking xdr:ext but lose the
  // cy set above.
  EXPECT_EQ(anchor.GetOrAddExt()->GetNode(), extent->GetNode());
  EXPECT_EQ(ChildNames(from), "xdr:colOff xdr:row xdr:col");
  EXPECT_EQ(Printed(*from),
            "<xdr:from>\n\t<xdr:colOff>0</xdr:colOff>\n\t<xdr:row>18446744073709551615</xdr:row>\n"
            "\t<xdr:col>5</xdr:col>\n</xdr:from>\n");
  EXPECT_EQ(Attributes(extent), "cy=\"27273042316900\"");
  EXPECT_EQ(Attributes(anchor.GetOrAddPic()), kXmlnsPic);
}

TEST(XdrShape, NonVisualPropertiesAndParts) {
  ElementFixture f("xdr:sp");
  dml::CXdrShape shape(&f.document, f.root.GetNode());
  // Empty strings are values too: both attributes must appear as macro="" and textlink="" rather
  // than be skipped.
  shape.SetMacro("");
  shape.SetTextlink("");
  auto properties = shape.GetOrAddCNvPr();
  properties->SetId(2);
  properties->SetName(L"TextBox 1");
  shape.AddCNvSpPr();
  shape.SetCNvSpPrTxBox(1);
  EXPECT_NE(shape.FindCNvPr(), nullptr);
  shape.GetOrAddCNvPr();  // a replacing add: the identity is gone
  EXPECT_EQ(Attributes(shape.FindCNvPr()), "");
  shape.GetOrAddSpPr()->AddXfrm();
  shape.GetOrAddStyle();
  shape.GetOrAddTxBody();
  EXPECT_EQ(ChildNames(shape), "xdr:nvSpPr xdr:spPr xdr:style xdr:txBody");
  // The replaced xdr:cNvPr was appended anew and now stands behind xdr:cNvSpPr, although it was
  // created first.
  EXPECT_EQ(ChildNames(Child(shape, "xdr:nvSpPr")), "xdr:cNvSpPr xdr:cNvPr");
  EXPECT_EQ(Attributes(Child(CXmlNode(&f.document, Child(shape, "xdr:nvSpPr")), "xdr:cNvSpPr")),
            "txBox=\"1\"");
  EXPECT_EQ(Attributes(shape), "macro=\"\" textlink=\"\"");
  EXPECT_NE(shape.FindSpPr()->FindXfrm(), nullptr);
}

// In contrast to the picture, looking for the identity of an empty shape leaves an xdr:nvSpPr in
// the tree. A caller cannot treat this find as read-only.
TEST(XdrShape, FindOfTheIdentityLeavesTheGroupBehind) {
  ElementFixture f("xdr:sp");
  dml::CXdrShape shape(&f.document, f.root.GetNode());
  EXPECT_EQ(shape.FindCNvPr(), nullptr);
  EXPECT_EQ(ChildNames(shape), "xdr:nvSpPr");
  EXPECT_EQ(shape.FindStyle(), nullptr);
}

}  // namespace
