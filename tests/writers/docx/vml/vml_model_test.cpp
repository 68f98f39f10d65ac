// The VML model: the w:pict holder and groups hand out shapes in call
// order, a shape's unique children replace earlier ones, attributes take
// VML's value forms, and text boxes hold WordprocessingML content.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/wml_order_checker.h"
#include "tests/writers/docx/xml_test_text.h"
#include "writers/docx/vml/enumerations.h"
#include "writers/docx/vml/extrusion.h"
#include "writers/docx/vml/formulas.h"
#include "writers/docx/vml/group.h"
#include "writers/docx/vml/handles.h"
#include "writers/docx/vml/path.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/vml/stroke.h"
#include "writers/docx/vml/textbox.h"
#include "writers/docx/vml/textpath.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/txbx_content.h"
#include "writers/ooxml/namespace_uris.h"

namespace {

using vantrel::testing::ChildNames;
using vantrel::testing::PrintedXml;
using vantrel::testing::XmllintProblems;
using Names = std::vector<std::string>;

TEST(VmlModel, ThePictureHoldsOneOfEachInCallOrder) {
  CXmlDocument doc;
  wml::CPicture forward(&doc);
  forward.AddShapetype();
  // The type marks this first shape, so that its absence later proves the second call made a new
  // element and did not return the old one.
  forward.AddShape()->SetType("#_x0000_t202");
  EXPECT_EQ(ChildNames(forward), (Names{"v:shapetype", "v:shape"}));
  // A second shape replaces the first; the order follows the calls.
  forward.AddShape();
  EXPECT_EQ(ChildNames(forward), (Names{"v:shapetype", "v:shape"}));
  // GetAttribute gives an empty string for an attribute that is not there.
  EXPECT_EQ(forward.GetShape()->GetAttribute("type"), "");

  wml::CPicture reverse(&doc);
  reverse.AddShape();
  reverse.AddShapetype();
  // Adding the shape type second does not move it to the front: callers choose the order by the
  // order of their calls.
  EXPECT_EQ(ChildNames(reverse), (Names{"v:shape", "v:shapetype"}));
  EXPECT_EQ(reverse.GetGroup(), nullptr);

  wml::CPicture typeOnly(&doc);
  typeOnly.AddShapetype();
  // The lookup goes by the exact element name, so v:shapetype is not taken for v:shape.
  EXPECT_EQ(typeOnly.GetShape(), nullptr);
  EXPECT_EQ(ChildNames(typeOnly), (Names{"v:shapetype"}));
}

TEST(VmlModel, AGroupOfATextLineBox) {
  CXmlDocument doc;
  wml::CPicture pict(&doc);
  auto group = pict.AddGroup();
  group->SetId(L"Group 1");
  group->SetCoordsize("21600,21600");
  group->SetStyle("position:absolute");
  auto type = group->AddShapetype();
  type->SetId(L"_x0000_t202");
  // The number is written as a float with six decimals, so 12 appears as "12.000000".
  type->SetSpt(12);
  type->SetCoordsize("21600,21600");
  type->AddStroke()->SetJoinstyle(1);
  type->AddPath()->SetGradientshapeok(true);
  auto shape = group->AddShape();
  shape->SetType("#_x0000_t202");
  // Truth values have two spellings: "true" and "false" for stroked and filled, but "t" for
  // gradientshapeok above. Neither can be swapped for the other without changing the expected
  // text.
  shape->SetStroked(false);
  shape->SetFilled(true);
  // In a group a second shape is appended beside the first, unlike in the picture holder, where it
  // replaces it.
  group->AddShape();
  EXPECT_EQ(ChildNames(*group), (Names{"v:shapetype", "v:shape", "v:shape"}));
  // Attributes appear in the order of the setter calls, so reordering those calls changes this
  // text.
  EXPECT_EQ(PrintedXml(type->GetNode()),
            "<v:shapetype id=\"_x0000_t202\" o:spt=\"12.000000\" coordsize=\"21600,21600\">\n"
            "\t<v:stroke joinstyle=\"miter\"/>\n\t<v:path gradientshapeok=\"t\"/>\n"
            "</v:shapetype>\n");
  EXPECT_EQ(shape->GetAttribute("stroked"), "false");
  EXPECT_EQ(shape->GetAttribute("filled"), "true");
}

TEST(VmlModel, UniqueChildrenAndValueForms) {
  CXmlDocument doc;
  vml::CShape shape(&doc);
  shape.AddStroke();
  shape.AddTextpath()->SetString(L"WordArt");
  // The first stroke is removed and the new one goes to the end, which is why the text path, added
  // between the two, now comes first.
  shape.AddStroke()->SetJoinstyle(3);
  EXPECT_EQ(ChildNames(shape), (Names{"v:textpath", "v:stroke"}));
  // The value 3 has no join style name, so the attribute reads as empty; 1 gave "miter" in the
  // group test.
  EXPECT_EQ(shape.GetStroke()->GetAttribute("joinstyle"), "");
  EXPECT_EQ(shape.GetExtrusion(), nullptr);
  auto extrusion = shape.AddExtrusion();
  extrusion->SetExt(2);
  extrusion->SetAutorotationcenter(true);
  EXPECT_EQ(PrintedXml(extrusion->GetNode()),
            "<o:extrusion v:ext=\"view\" autorotationcenter=\"t\"/>\n");
  shape.SetSpt(75);
  shape.SetHrpct(0.5f);
  // Another number without a name: it reads as empty, while 3 for the connector type below gives
  // "straight".
  shape.SetBwmode(12);
  shape.SetConnectortype(3);
  // Written as a plain signed integer, without the decimals that the shape type number and the
  // percentage get.
  shape.SetRegroupid(-4);
  shape.SetAnchorId("1F2E3D4C");
  shape.SetPath("m,l21600,21600e");
  EXPECT_EQ(shape.GetAttribute("o:spt"), "75.000000");
  EXPECT_EQ(shape.GetAttribute("o:hrpct"), "0.500000");
  EXPECT_EQ(shape.GetAttribute("o:bwmode"), "");
  EXPECT_EQ(shape.GetAttribute("o:connectortype"), "straight");
  EXPECT_EQ(shape.GetAttribute("o:regroupid"), "-4");
  EXPECT_EQ(shape.GetAttribute("w14:anchorId"), "1F2E3D4C");
  EXPECT_EQ(shape.GetAttribute("path"), "m,l21600,21600e");

  auto formulas = shape.AddFormulas();
  formulas->AddF("val #0");
  // The order of the formulas matters: @0 refers to the result of the first one, so each call must
  // append and none may replace.
  formulas->AddF("sum @0 1 0");
  EXPECT_EQ(PrintedXml(formulas->GetNode()),
            "<v:formulas>\n\t<v:f eqn=\"val #0\"/>\n\t<v:f eqn=\"sum @0 1 0\"/>\n</v:formulas>\n");
  auto handle = shape.AddHandles()->AddH();
  handle->SetPosition("#0,center");
  handle->SetSwitch(true);
  EXPECT_EQ(PrintedXml(handle->GetNode()), "<v:h position=\"#0,center\" switch=\"true\"/>\n");
  EXPECT_EQ(vml::InsetModeName(1), "custom");
  // The name functions answer a number outside their table with an empty string.
  EXPECT_EQ(vml::ConnectTypeName(4), "");
}

TEST(VmlModel, ATextBoxHoldsWordprocessingContent) {
  CXmlDocument doc;
  // The holder needs a root that declares the w, v and o prefixes, or the printed text could not
  // be parsed on its own by xmllint.
  CXmlNode root = CXmlNode::NewElement(&doc, "w:root");
  root.SetAttributeString("xmlns:w", ooxml::ns::kW);
  root.SetAttributeString("xmlns:v", ooxml::ns::kV);
  root.SetAttributeString("xmlns:o", ooxml::ns::kO);
  doc.GetNode()->append_node(root.GetNode());
  // Given a node, the constructor wraps it, so the picture is built inside the document's tree.
  // With the document alone it makes an element of its own.
  wml::CPicture pict(&doc, root.AddChild("w:pict"));
  auto textbox = pict.AddShape()->AddTextbox();
  textbox->SetInset("0,0,0,0");
  textbox->SetInsetmode(1);
  auto content = textbox->AddTxbxContent();
  auto paragraph = content->AddParagraph();
  paragraph->AddRun()->AddText(L"boxed", false);
  // Added after the run on purpose: the paragraph properties must still be placed ahead of it.
  paragraph->AddPPr()->AddJc(1);
  EXPECT_EQ(textbox->GetTxbxContent()->GetNode(), content->GetNode());
  textbox->AddTxbxContent();
  EXPECT_EQ(textbox->GetChildren("w:txbxContent").size(), 1u);
  // Puts the first content back, so the paragraph built through it is in the text checked below.
  textbox->SetTxbxContent(content);
  std::string xml = PrintedXml(doc.GetNode());
  // The six tabs are the depth of w:pPr under root, pict, shape, textbox, txbxContent and p. The
  // match also requires it to be the first child of the paragraph.
  EXPECT_NE(xml.find("<w:p>\n\t\t\t\t\t\t<w:pPr>"), std::string::npos) << xml;
  EXPECT_EQ(XmllintProblems(xml), "");
  // Being well-formed says nothing of the order of children, which this second check covers.
  EXPECT_TRUE(vantrel::testing::CheckWmlOrder(xml).empty());
}

}  // namespace
