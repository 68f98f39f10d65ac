// PresentationML slide content, non-visual blocks and view properties.

#include <gtest/gtest.h>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pml/view_properties.h"

namespace {

using namespace vantrel::testing;

// Wraps a named child so that the tests below can print or list what lies one level down. They
// build slide content, non-visual blocks and view properties through the PresentationML wrappers
// and compare the resulting XML. Calls on an outer wrapper may write into a nested element, such
// as the shape tree of a slide or the locks of a group, and create it when needed. Shapes,
// pictures, graphics, extensions and guides pile up in call order, while parts such as properties
// and placeholders exist once and are replaced when added again.
CXmlNode Handle(const CXmlNode& parent, std::string_view name) {
  return CXmlNode(parent.GetDocument(), parent.FindChild(name));
}

TEST(CommonSlideData, ShapeTreeHoldsTheShapesInCallOrder) {
  ElementFixture f("p:cSld");
  pml::CCommonSlideData slide(&f.document, f.root.GetNode());
  // The reference goes into p:bg and the colour into the reference, so one call chain builds three
  // levels.
  slide.AddBgRef(1001)->AddSchemeClr()->SetVal(dml::SchemeColorVal::kBg1);
  slide.AddNvGrpSpPr();
  slide.AddGrpSpPr();
  slide.AddSp();
  slide.AddPic();
  slide.AddSp();
  slide.AddGraphicFrame();
  // Replaces the group properties from above and appends the new ones, so p:grpSpPr now follows
  // the graphic frame.
  slide.AddGrpSpPr();
  slide.AddExtLst();
  EXPECT_EQ(ChildNames(slide), "p:bg p:spTree p:extLst");
  EXPECT_EQ(ChildNames(Handle(slide, "p:spTree")),
            "p:nvGrpSpPr p:sp p:pic p:sp p:graphicFrame p:grpSpPr");
  EXPECT_EQ(Printed(Handle(slide, "p:bg")),
            "<p:bg>\n\t<p:bgRef idx=\"1001\">\n\t\t<a:schemeClr val=\"bg1\"/>\n\t</p:bgRef>\n</p:bg>\n");
}

TEST(ColorMapping, OverrideAndMappingAttributes) {
  ElementFixture f("p:clrMapOvr");
  pml::CColorMappingOverride colors(&f.document, f.root.GetNode());
  // With nothing to remove, false must not create the element; true called twice gives one child.
  colors.SetMasterClrMapping(false);
  EXPECT_EQ(ChildNames(colors), "");
  colors.SetMasterClrMapping(true);
  colors.SetMasterClrMapping(true);
  EXPECT_EQ(ChildNames(colors), "a:masterClrMapping");
  auto mapping = colors.AddOverrideClrMapping();
  mapping->SetBg1(dml::ColorSchemeIndex::kLt1);
  mapping->SetTx1(dml::ColorSchemeIndex::kDk1);
  // Number 12 has no name, so the attribute is written empty.
  mapping->SetAccent1(dml::ColorSchemeIndex{12});
  EXPECT_EQ(Attributes(mapping), "bg1=\"lt1\" tx1=\"dk1\" accent1=\"\"");
}

TEST(ShapeTreeElements, PartsOfShapesPicturesFramesAndGroups) {
  ElementFixture f("p:spTree");
  CXmlNode& tree = f.root;
  pml::CShape shape(&f.document, tree.AddChild("p:sp", false));
  auto properties = shape.AddSpPr();
  EXPECT_EQ(shape.GetOrAddSpPr()->GetNode(), properties->GetNode());
  shape.AddTxBody();
  // Reuses the text body from the line above; a second p:txBody would show in the child list.
  shape.GetOrAddTxBody();
  EXPECT_EQ(ChildNames(shape), "p:spPr p:txBody");

  pml::CGraphicalObjectFrame frame(&f.document, tree.AddChild("p:graphicFrame", false));
  frame.AddNvGraphicFramePr();
  frame.AddXfrm()->SetOffX(0);
  auto first = frame.AddGraphic();
  // Graphics are appended and not replaced. FindGraphic then returns the first of the two.
  frame.AddGraphic();
  EXPECT_EQ(ChildNames(frame), "p:nvGraphicFramePr p:xfrm a:graphic a:graphic");
  EXPECT_EQ(frame.FindGraphic()->GetNode(), first->GetNode());
  EXPECT_NE(frame.FindXfrm(), nullptr);

  pml::CGroupShape group(&f.document, tree.AddChild("p:grpSp", false));
  group.AddNvGrpSpPr();
  // The transform belongs inside p:grpSpPr and not directly under the group, which the check one
  // level down confirms.
  group.AddGrpSpPr()->AddXfrm()->SetChOffX(0);
  group.AddSp();
  group.AddPic();
  group.AddSp();
  EXPECT_EQ(ChildNames(group), "p:nvGrpSpPr p:grpSpPr p:sp p:pic p:sp");
  EXPECT_EQ(ChildNames(Handle(group, "p:grpSpPr")), "a:xfrm");

  pml::CPicture picture(&f.document, tree.AddChild("p:pic", false));
  picture.AddNvPicPr();
  picture.GetOrAddBlipFill()->AddBlip();
  // Must find the fill made just before, or the picture would end up with two.
  picture.GetOrAddBlipFill();
  picture.AddSpPr();
  EXPECT_EQ(ChildNames(picture), "p:nvPicPr p:blipFill p:spPr");
}

TEST(ExtensionList, ExtensionsListedReplacedAndAppended) {
  ElementFixture f("p:extLst");
  pml::CExtensionList list(&f.document, f.root.GetNode());
  list.AddExt()->SetUri("{1}");
  list.AddExt()->SetUri("{2}");
  // This extension is made from the document alone, with no parent, and joins the end of the list
  // through SetExt. The null passed next is ignored.
  auto detached = std::make_shared<pml::CExtension>(&f.document);
  detached->SetUri("{3}");
  list.SetExt(detached);
  list.SetExt(nullptr);
  auto extensions = list.GetExts();
  // An assertion that ends the test, because the next line reads element 2.
  ASSERT_EQ(extensions.size(), 3u);
  // The list is reduced to what is passed in. The extension kept here is already one of its
  // children and must survive the removal with its uri.
  list.SetExts({extensions[2]});
  EXPECT_EQ(ChildNames(list), "p:ext");
  EXPECT_EQ(Attributes(list.GetExts()[0]), "uri=\"{3}\"");
  list.SetExts({});
  EXPECT_TRUE(list.GetExts().empty());
}

TEST(NonVisualBlocks, ChildrenInCallOrderAndReplacedByAdd) {
  ElementFixture f("p:nvSpPr");
  pml::CShapeNonVisual block(&f.document, f.root.GetNode());
  block.AddCNvPr()->SetId(5);
  auto shapeProperties = block.AddCNvSpPr();
  shapeProperties->SetTxBox(true);
  // The text box flag is an attribute of p:cNvSpPr, while the lock lives in a child of it.
  shapeProperties->AddSpLocks()->SetNoGrp(true);
  block.AddNvPr();
  EXPECT_EQ(ChildNames(block), "p:cNvPr p:cNvSpPr p:nvPr");
  EXPECT_EQ(Attributes(shapeProperties), "txBox=\"1\"");
  // Added again, p:cNvPr leaves the first place and goes behind p:nvPr.
  block.AddCNvPr();
  EXPECT_EQ(ChildNames(block), "p:cNvSpPr p:nvPr p:cNvPr");

  ElementFixture c("p:cNvCxnSpPr");
  pml::CNonVisualConnectorProperties connector(&c.document, c.root.GetNode());
  connector.AddCxnSpLocks();
  connector.SetStCxnId(5);
  // Id and index share one a:stCxn, whichever setter comes first to create it.
  connector.SetStCxnIdx(2);
  // An index alone is enough to create a:endCxn.
  connector.SetEndCxnIdx(0);
  connector.AddExtLst();
  EXPECT_EQ(ChildNames(connector), "a:cxnSpLocks a:stCxn a:endCxn a:extLst");
  EXPECT_EQ(Attributes(Child(connector, "a:stCxn")), "id=\"5\" idx=\"2\"");
}

TEST(NonVisualBlocks, ApplicationPropertiesAndPlaceholder) {
  ElementFixture f("p:nvPr");
  pml::CApplicationNonVisualDrawingProps properties(&f.document, f.root.GetNode());
  properties.SetUserDrawn(true);
  properties.SetIsPhoto(false);
  properties.AddPh();
  // The second placeholder replaces the first, so one p:ph remains to be filled in.
  auto placeholder = properties.AddPh();
  properties.AddExtLst();
  placeholder->SetType(pml::PlaceholderType{15});
  placeholder->SetSz(pml::PlaceholderSize{2});
  // This is 2 to the power of 32, one more than a 32-bit number can hold, so a cut value would
  // come out as 0.
  placeholder->SetIdx(4294967296ull);
  EXPECT_EQ(ChildNames(properties), "p:ph p:extLst");
  EXPECT_EQ(Attributes(properties), "userDrawn=\"1\" isPhoto=\"0\"");
  EXPECT_EQ(Attributes(placeholder), "type=\"title\" sz=\"quarter\" idx=\"4294967296\"");
  // Number 15 is the title and 16 has no name. The rewritten type is empty and moves behind idx.
  placeholder->SetType(pml::PlaceholderType{16});
  EXPECT_EQ(Attributes(placeholder), "sz=\"quarter\" idx=\"4294967296\" type=\"\"");
}

TEST(GroupNonVisual, DefaultChildrenIdentityAndGroupLock) {
  ElementFixture f("p:nvGrpSpPr");
  pml::CGroupShapeNonVisual group(&f.document, f.root.GetNode());
  group.AddDefaultChildren();
  EXPECT_EQ(Printed(group), "<p:nvGrpSpPr>\n\t<p:cNvPr/>\n\t<p:cNvGrpSpPr/>\n\t<p:nvPr/>\n</p:nvGrpSpPr>\n");
  // The id is signed and written with its minus sign; the name comes in as a wide string.
  group.SetCNvPr(-1, L"Group 7");
  // Called on the outer block, but the lock must end up in a:grpSpLocks inside p:cNvGrpSpPr.
  group.SetNoGrp(true);
  EXPECT_EQ(Attributes(Child(group, "p:cNvPr")), "id=\"-1\" name=\"Group 7\"");
  EXPECT_EQ(Printed(Handle(group, "p:cNvGrpSpPr")),
            "<p:cNvGrpSpPr>\n\t<a:grpSpLocks noGrp=\"1\"/>\n</p:cNvGrpSpPr>\n");

  // The wrapper handed out for "p:cNvGrpSpPr" puts the locks into itself.
  ElementFixture g("p:nvGrpSpPr");
  pml::CGroupShapeNonVisualProperties properties(&g.document, g.root.GetNode());
  auto inner = properties.AddCNvGrpSpPr();
  // False still creates the lock element, and it must appear under this wrapper and not beside it.
  inner->SetNoGrp(false);
  EXPECT_EQ(ChildNames(inner), "a:grpSpLocks");
  EXPECT_EQ(ChildNames(properties), "p:cNvGrpSpPr");
}

TEST(ViewProperties, RegionsScaleOriginAndGuides) {
  ElementFixture f("p:normalViewPr");
  pml::CNormalViewProperties normal(&f.document, f.root.GetNode());
  normal.SetHorzBarState(pml::SplitterBarState{0});
  // One over the limit: p:restoredLeft has no sz, yet the element exists for autoAdjust. The limit
  // itself, 100000, is accepted for the top region.
  normal.SetRestoredLeftSz(100001);
  normal.SetRestoredLeftAutoAdjust(false);
  normal.SetRestoredTopSz(100000);
  EXPECT_EQ(Printed(normal),
            "<p:normalViewPr horzBarState=\"maximized\">\n\t<p:restoredLeft autoAdjust=\"0\"/>\n"
            "\t<p:restoredTop sz=\"100000\"/>\n</p:normalViewPr>\n");

  ElementFixture s("p:cSldViewPr");
  pml::CCommonSlideViewProperties slideView(&s.document, s.root.GetNode());
  auto view = slideView.AddCViewPr();
  view->SetVarScale(true);
  // The scale is a fraction, here 115 over 100 or 1.15 across. Numerator and denominator go into
  // the same a:sx, and the y axis shows that a numerator can stand alone and be negative.
  view->SetScaleSxN(115);
  view->SetScaleSxD(100);
  view->SetScaleSyN(-1);
  view->SetOriginX(-6);
  // Both guides share one p:guideLst. Direction 0 is written as horz, while 2 has no name and
  // gives an empty orient.
  slideView.AddGuide()->SetOrient(pml::Direction{0});
  slideView.AddGuide()->SetOrient(pml::Direction{2});
  EXPECT_EQ(Printed(slideView),
            "<p:cSldViewPr>\n"
            "\t<p:cViewPr varScale=\"1\">\n"
            "\t\t<p:scale>\n"
            "\t\t\t<a:sx n=\"115\" d=\"100\"/>\n"
            "\t\t\t<a:sy n=\"-1\"/>\n"
            "\t\t</p:scale>\n"
            "\t\t<p:origin x=\"-6\"/>\n"
            "\t</p:cViewPr>\n"
            "\t<p:guideLst>\n"
            "\t\t<p:guide orient=\"horz\"/>\n"
            "\t\t<p:guide orient=\"\"/>\n"
            "\t</p:guideLst>\n"
            "</p:cSldViewPr>\n");
}

}  // namespace
