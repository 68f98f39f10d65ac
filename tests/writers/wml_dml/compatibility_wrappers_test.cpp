// The compatibility block of a word-processing drawing: a DrawingML
// word-processing shape as the choice, a VML picture as the fallback.

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <string>

#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/wml/drawing.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/txbx_content.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/dml/wp_drawing.h"
#include "writers/wml_dml/alternate_content.h"
#include "writers/wml_dml/wordprocessing_shape.h"

namespace {

using vantrel::testing::Attributes;
using vantrel::testing::CheckWellFormed;
using vantrel::testing::ChildNames;
using vantrel::testing::ElementFixture;
using vantrel::testing::Printed;

// Builds mc:AlternateContent and wps:wsp trees through typed wrappers and checks them by printed
// XML, child names and node identity. A wrapper stands on a document and a node, so two wrappers
// on one node edit the same tree. In these tests an Add call creates an element or gives back the
// present one, a Find call looks without creating, and a Set call puts an element built elsewhere
// into place. The first test prints a complete block, the next two check repetition, order and
// replacement, and the last runs the calls with a null node.
TEST(AlternateContent, DrawingChoiceWithShapeAndPictureFallback) {
  ElementFixture f("mc:AlternateContent");
  CXmlNode& root = f.root;
  // The wrappers leave the mc, w, wp, wps and v prefixes undeclared, so the root must bind them
  // for the printed block to stand alone. Only a: is declared further down, by a:graphic itself.
  // The expected text lists the declarations in the order of these calls.
  root.SetAttributeString("xmlns:mc", ooxml::ns::kMc);
  root.SetAttributeString("xmlns:w", ooxml::ns::kW);
  root.SetAttributeString("xmlns:wp", ooxml::ns::kWp);
  root.SetAttributeString("xmlns:wps", ooxml::ns::kWps);
  root.SetAttributeString("xmlns:v", ooxml::ns::kV);
  dml::CAlternateContent block(&f.document, root.GetNode());

  auto drawing = block.AddChoiceDrawing();
  ASSERT_NE(drawing, nullptr);
  // The inline element is made by name under the drawing and then wrapped, so whatever goes in
  // through inline_ prints inside w:drawing.
  dml::CWpInline inline_(&f.document, drawing->AddChild("wp:inline", true));
  auto extent = inline_.AddExtent();
  // Sizes here are in EMU, 12700 to the point: 1828800 is 144pt and 914400 is 72pt, the same size
  // the VML fallback states in its style string.
  extent->SetCx(1828800);
  extent->SetCy(914400);
  auto identity = inline_.AddDocPr();
  identity->SetId(1);
  identity->SetName(L"Text Box 1");
  auto plain = inline_.AddGraphic()->AddWsp();
  ASSERT_NE(plain, nullptr);
  // A second wrapper goes on the wps:wsp node that AddWsp made. AddWsp has by then also written
  // a:graphicData, whose uri is the wps namespace.
  dml::CWordprocessingShape shape(&f.document, plain->GetNode());
  shape.AddCNvSpPr()->SetTxBox(true);
  auto properties = shape.AddSpPr();
  // Just the width is set, and the expected a:ext has cx without cy: an attribute that was not set
  // is left out, not written as zero.
  properties->AddXfrm()->SetExtCx(1828800);
  properties->SetPrstGeom(dml::ShapeType::kRect);
  // The outline is added before the fill, yet a:solidFill is expected ahead of a:ln. The shape
  // properties place these children by schema order, not by call order, unlike the children of the
  // block and of wps:wsp.
  properties->AddLn()->SetW(9525);
  properties->AddSolidFill()->AddSrgbClr(255, 255, 255);
  // The false flag matches a w:t printed without xml:space. AddTxbxContent also supplies the
  // wps:txbx element around the content.
  shape.AddTxbxContent()->AddParagraph()->AddRun()->AddText(L"Boxed", false);
  shape.AddBodyPr()->SetAnchor(dml::TextAnchoringType::kT);

  block.AddFallbackPict()->AddShape()->SetStyle("width:144pt;height:72pt");

  const std::string wps = std::string(ooxml::ns::kWps);
  const std::string a = std::string(ooxml::ns::kA);
  std::string expected =
      "<mc:AlternateContent xmlns:mc=\"" + std::string(ooxml::ns::kMc) + "\" xmlns:w=\"" +
      ooxml::ns::kW + "\" xmlns:wp=\"" + ooxml::ns::kWp + "\" xmlns:wps=\"" + wps +
      "\" xmlns:v=\"" + ooxml::ns::kV + "\">\n"
      "\t<mc:Choice Requires=\"wps\">\n"
      "\t\t<w:drawing>\n"
      "\t\t\t<wp:inline>\n"
      "\t\t\t\t<wp:extent cx=\"1828800\" cy=\"914400\"/>\n"
      "\t\t\t\t<wp:docPr id=\"1\" name=\"Text Box 1\"/>\n"
      "\t\t\t\t<a:graphic xmlns:a=\"" + a + "\">\n"
      "\t\t\t\t\t<a:graphicData uri=\"" + wps + "\">\n"
      "\t\t\t\t\t\t<wps:wsp>\n"
      "\t\t\t\t\t\t\t<wps:cNvSpPr txBox=\"1\"/>\n"
      "\t\t\t\t\t\t\t<wps:spPr>\n"
      "\t\t\t\t\t\t\t\t<a:xfrm>\n"
      "\t\t\t\t\t\t\t\t\t<a:ext cx=\"1828800\"/>\n"
      "\t\t\t\t\t\t\t\t</a:xfrm>\n"
      "\t\t\t\t\t\t\t\t<a:prstGeom prst=\"rect\"/>\n"
      "\t\t\t\t\t\t\t\t<a:solidFill>\n"
      "\t\t\t\t\t\t\t\t\t<a:srgbClr val=\"FFFFFF\"/>\n"
      "\t\t\t\t\t\t\t\t</a:solidFill>\n"
      "\t\t\t\t\t\t\t\t<a:ln w=\"9525\"/>\n"
      "\t\t\t\t\t\t\t</wps:spPr>\n"
      "\t\t\t\t\t\t\t<wps:txbx>\n"
      "\t\t\t\t\t\t\t\t<w:txbxContent>\n"
      "\t\t\t\t\t\t\t\t\t<w:p>\n"
      "\t\t\t\t\t\t\t\t\t\t<w:r>\n"
      "\t\t\t\t\t\t\t\t\t\t\t<w:t>Boxed</w:t>\n"
      "\t\t\t\t\t\t\t\t\t\t</w:r>\n"
      "\t\t\t\t\t\t\t\t\t</w:p>\n"
      "\t\t\t\t\t\t\t\t</w:txbxContent>\n"
      "\t\t\t\t\t\t\t</wps:txbx>\n"
      "\t\t\t\t\t\t\t<wps:bodyPr anchor=\"t\"/>\n"
      "\t\t\t\t\t\t</wps:wsp>\n"
      "\t\t\t\t\t</a:graphicData>\n"
      "\t\t\t\t</a:graphic>\n"
      "\t\t\t</wp:inline>\n"
      "\t\t</w:drawing>\n"
      "\t</mc:Choice>\n"
      "\t<mc:Fallback>\n"
      "\t\t<w:pict>\n"
      "\t\t\t<v:shape style=\"width:144pt;height:72pt\"/>\n"
      "\t\t</w:pict>\n"
      "\t</mc:Fallback>\n"
      "</mc:AlternateContent>\n";
  // The exact comparison pins order and nesting, and the separate check then confirms that the
  // same text parses as XML.
  std::string printed = Printed(block);
  EXPECT_EQ(printed, expected);
  auto lint = CheckWellFormed(printed, "alternate.xml");
  EXPECT_EQ(lint.exitCode, 0) << lint.messages;
}

TEST(AlternateContent, ChoiceAndFallbackAreMadeOnceInCallOrder) {
  ElementFixture f("mc:AlternateContent");
  dml::CAlternateContent block(&f.document, f.root.GetNode());
  // Looking into an empty block must give null and leave it empty; a find that created mc:Choice
  // would show in the child names.
  EXPECT_EQ(block.FindChoiceDrawing(), nullptr);
  EXPECT_EQ(ChildNames(block), "");
  block.AddChoiceDrawing();
  // The repeated call must not produce a second mc:Choice or w:drawing, and its result must be the
  // node that a later find returns.
  auto drawing = block.AddChoiceDrawing();
  block.AddFallbackPict();
  EXPECT_EQ(ChildNames(block), "mc:Choice mc:Fallback");
  CXmlNode choice(&f.document, block.FindChild("mc:Choice"));
  EXPECT_EQ(Attributes(choice), "Requires=\"wps\"");
  EXPECT_EQ(ChildNames(choice), "w:drawing");
  // Nodes are compared rather than wrappers, so the check holds even if a find makes a new wrapper
  // on the same node.
  EXPECT_EQ(block.FindChoiceDrawing()->GetNode(), drawing->GetNode());
  EXPECT_NE(block.FindFallbackPict(), nullptr);
  EXPECT_EQ(Attributes(CXmlNode(&f.document, block.FindChild("mc:Fallback"))), "");

  ElementFixture g("mc:AlternateContent");
  dml::CAlternateContent empty(&g.document, g.root.GetNode());
  // Setting a null drawing still creates mc:Choice but puts nothing in it, so an empty choice
  // element is a possible state of a block.
  empty.SetChoiceDrawing(nullptr);
  EXPECT_EQ(ChildNames(empty), "mc:Choice");
  EXPECT_EQ(ChildNames(CXmlNode(&g.document, empty.FindChild("mc:Choice"))), "");
  // The picture is built on the document without a parent, and the set call is what hangs its
  // w:pict under mc:Fallback.
  empty.SetFallbackPict(std::make_shared<wml::CPicture>(&g.document));
  EXPECT_EQ(ChildNames(CXmlNode(&g.document, empty.FindChild("mc:Fallback"))), "w:pict");
}

TEST(WordprocessingShape, TextBoxBeforeBodyPropertiesAndFinds) {
  ElementFixture f("wps:wsp");
  dml::CWordprocessingShape shape(&f.document, f.root.GetNode());
  EXPECT_EQ(shape.FindTxbxContent(), nullptr);
  EXPECT_EQ(shape.FindSpPr(), nullptr);
  EXPECT_EQ(ChildNames(shape), "");
  auto content = shape.AddTxbxContent();
  shape.AddBodyPr();
  EXPECT_EQ(ChildNames(shape), "wps:txbx wps:bodyPr");
  EXPECT_EQ(shape.FindTxbxContent()->GetNode(), content->GetNode());
  // Setting a content replaces the one already in wps:txbx: one w:txbxContent remains, and its
  // node differs from the first.
  shape.SetTxbxContent(std::make_shared<wml::CTxbxContent>(&f.document));
  EXPECT_EQ(ChildNames(CXmlNode(&f.document, shape.FindChild("wps:txbx"))), "w:txbxContent");
  EXPECT_NE(shape.FindTxbxContent()->GetNode(), content->GetNode());
  // The style lands behind wps:bodyPr because it was set last; this wrapper does not sort its
  // children. A free-standing CShapeStyle names its element "style", without a prefix, and keeps
  // that name here.
  shape.SetStyle(std::make_shared<dml::CShapeStyle>(&f.document));
  EXPECT_EQ(ChildNames(shape), "wps:txbx wps:bodyPr style");
}

TEST(CompatibilityWrappersHostile, EmptyHandlesDoNothing) {
  CXmlDocument document;
  // The calls run once with a real document and once with none, both with a null node, so a
  // wrapper has to check its node as well as its document.
  for (CXmlDocument* d : {&document, static_cast<CXmlDocument*>(nullptr)}) {
    dml::CAlternateContent block(d, nullptr);
    block.SetChoiceDrawing(nullptr);
    EXPECT_EQ(block.AddChoiceDrawing(), nullptr);
    EXPECT_EQ(block.FindChoiceDrawing(), nullptr);
    EXPECT_EQ(block.AddFallbackPict(), nullptr);
    EXPECT_EQ(block.FindFallbackPict(), nullptr);
    dml::CWordprocessingShape shape(d, nullptr);
    EXPECT_EQ(shape.AddTxbxContent(), nullptr);
    EXPECT_EQ(shape.FindTxbxContent(), nullptr);
    EXPECT_EQ(shape.AddSpPr(), nullptr);
    shape.SetBodyPr(nullptr);
  }
  dml::CAlternateContent none(nullptr);
  EXPECT_EQ(none.GetNode(), nullptr);
  // The real document must still be empty: a call that fails for want of a node may not leave a
  // stray element behind.
  EXPECT_EQ(document.GetNode()->first_node(), nullptr);
}

}  // namespace
