/*
 * Builds one slide part in the caller's document through the typed element classes. BuildSlideTree
 * makes the root and the head of the shape tree, then passes one CCommonSlideData to a function
 * per item, which appends its shape, picture, group or table frame. Small helpers write the boxes,
 * identities, runs and borders that the items share. The ids come from a single counter, so they
 * follow the order of the calls. The printed tree is compared with a fixture character for
 * character, so a changed order, name or number here has to be matched there.
 */
#include "tests/writers/pptx/pml/slide_tree.h"

#include <rapidxml/rapidxml.hpp>

#include <string>

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/table.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"

namespace vantrel::testing {
namespace {

// This goes in whole as the name of a processing instruction node with an empty value, so the
// marks around the instruction are not part of it.
constexpr char kDeclaration[] = "xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"";

void SetTransform(dml::CTransform2D& transform, const SlideBox& box) {
  transform.SetOffX(box.x);
  transform.SetOffY(box.y);
  transform.SetExtCx(box.cx);
  transform.SetExtCy(box.cy);
}

// The id is appended to the word, so "Text Box" with id 2 becomes "Text Box2", and names differ
// wherever ids do.
void SetIdentity(dml::CNonVisualDrawingProps& properties, uint64_t id, const wchar_t* word) {
  properties.SetId(id);
  properties.SetName(std::wstring(word) + std::to_wstring(id));
}

// A run with the fixed language pair, size, colour and the three fonts.
void AddRun(dml::CTextParagraph& paragraph, const wchar_t* text, int32_t size, bool bold) {
  auto run = paragraph.AddR();
  auto properties = run->AddRPr();
  properties->SetLang("en-US");
  properties->SetAltLang("zh-CN");
  // Sizes are in hundredths of a point: 2400 is 24 points.
  properties->SetSz(size);
  properties->SetB(bold);
  properties->AddSolidFill()->AddSrgbClr(0x1F, 0x38, 0x64);
  properties->AddLatin()->SetTypeface("Liberation Sans");
  properties->AddEa()->SetTypeface("Liberation Sans");
  properties->AddCs()->SetTypeface("Liberation Sans");
  run->SetText(text);
}

// Formats the paragraph's end mark. It is called after AddRun, as the schema wants this element
// last in the paragraph, and with the run's size.
void AddEndMark(dml::CTextParagraph& paragraph, int32_t size) {
  auto end = paragraph.AddEndParaRPr();
  end->SetLang("en-US");
  end->SetAltLang("zh-CN");
  end->SetSz(size);
}

void AddTextBox(pml::CCommonSlideData& slide, uint64_t id) {
  auto shape = slide.AddSp();
  auto block = shape->AddNvSpPr();
  SetIdentity(*block->AddCNvPr(), id, L"Text Box");
  block->AddCNvSpPr()->SetTxBox(true);
  block->AddNvPr();
  auto properties = shape->AddSpPr();
  SetTransform(*properties->AddXfrm(), kTextBoxBox);
  properties->SetPrstGeom(dml::ShapeType::kRect);
  properties->AddPrstGeomAvLst();
  auto body = shape->AddTxBody();
  auto bodyProperties = body->AddBodyPr();
  bodyProperties->SetWrap(dml::TextWrappingType::kSquare);
  // Three insets are zero. The bottom one is not written and so takes the format's default.
  bodyProperties->SetLIns(0);
  bodyProperties->SetTIns(0);
  bodyProperties->SetRIns(0);
  bodyProperties->SetRtlCol(false);
  bodyProperties->AddSpAutoFit();
  body->AddLstStyle();
  auto paragraph = body->AddP();
  paragraph->AddPPr()->SetAlgn(dml::TextAlignType::kL);
  AddRun(*paragraph, L"Vantrel quarterly summary", 2400, true);
  AddEndMark(*paragraph, 2400);
}

void AddFreeform(pml::CCommonSlideData& slide, uint64_t id) {
  auto shape = slide.AddSp();
  auto block = shape->AddNvSpPr();
  SetIdentity(*block->AddCNvPr(), id, L"Path");
  block->AddCNvSpPr();
  block->AddNvPr();
  auto properties = shape->AddSpPr();
  auto geometry = properties->AddCustGeom();
  geometry->AddAvLst();
  geometry->AddGdLst();
  geometry->AddAhLst();
  geometry->AddCxnLst();
  // These are DrawingML's built-in guide names for the edges of the shape, so the guide list above
  // can stay empty.
  geometry->AddRect("b", "l", "r", "t");
  geometry->AddPathLst();
  properties->AddSolidFill()->AddSrgbClr(0xC0, 0x00, 0x00);
  auto line = properties->AddLn();
  line->AddSolidFill()->AddSrgbClr(0, 0, 0);
  line->SetPrstDash(dml::PresetLineDashVal::kSolid);
  // Line widths are in EMU, 12700 to the point, so this line is 2 points wide.
  line->SetW(25400);
  SetTransform(*properties->AddXfrm(), kFreeformBox);  // placed first by its key

  auto body = shape->AddTxBody();
  auto bodyProperties = body->AddBodyPr();
  bodyProperties->SetRtlCol(false);
  bodyProperties->SetAnchor(dml::TextAnchoringType::kCtr);
  body->AddLstStyle();
  auto paragraph = body->AddP();
  paragraph->AddPPr()->SetAlgn(dml::TextAlignType::kCtr);
  auto end = paragraph->AddEndParaRPr();
  end->SetLang("en-US");
  end->SetAltLang("zh-CN");

  // The path goes into the list that AddPathLst made above, reached again through the shape
  // properties.
  auto path = properties->FindCustGeom()->AddPath();
  // The path's own coordinate space is as large as the box, so one path unit is one EMU and the
  // points below are offsets from the box's top-left corner.
  path->SetW(kFreeformBox.cx);
  path->SetH(kFreeformBox.cy);
  path->AddMoveTo("0", "3240000");
  path->AddLnTo("1800000", "0");
  // A cubic curve takes two control points and an end point, in that order. The controls lie at
  // one third and two thirds of the straight way from the apex (1800000, 0) to the corner
  // (3600000, 3240000), so the curve draws a straight edge and the outline is a triangle.
  auto curve = path->AddCubicBezTo();
  path->AddCubicBezToPt(curve, "2400000", "1080000");
  path->AddCubicBezToPt(curve, "3000000", "2160000");
  path->AddCubicBezToPt(curve, "3600000", "3240000");
  path->AddClose();
}

void AddPicture(pml::CCommonSlideData& slide, uint64_t id) {
  auto picture = slide.AddPic();
  auto block = picture->AddNvPicPr();
  SetIdentity(*block->AddCNvPr(), id, L"Image");
  block->AddCNvPicPr()->AddPicLocks()->SetNoChangeAspect(true);
  block->AddNvPr();
  auto fill = picture->AddBlipFill();
  // The number refers to an image relationship of the slide part, which is not created here. A
  // package without it has to leave the picture out through `pictureAndGroup`.
  fill->AddBlip()->SetEmbed(2);
  fill->AddStretchFillRect();
  auto properties = picture->AddSpPr();
  // The top edge at 4860000 lies 180000 EMU below the freeform, which ends at 1440000 + 3240000 =
  // 4680000.
  SetTransform(*properties->AddXfrm(), {720000, 4860000, 720000, 540000});
  properties->SetPrstGeom(dml::ShapeType::kRect);
  properties->AddPrstGeomAvLst();
  properties->AddNoFill();
}

void AddGroup(pml::CCommonSlideData& slide, uint64_t id, uint64_t memberId) {
  constexpr SlideBox kGroupBox{1800000, 4860000, 1440000, 540000};
  auto group = slide.AddGrpSp();
  auto block = group->AddNvGrpSpPr();
  SetIdentity(*block->AddCNvPr(), id, L"Group");
  block->AddCNvGrpSpPr();
  block->AddNvPr();
  auto transform = group->AddGrpSpPr()->AddXfrm();
  SetTransform(*transform, kGroupBox);
  // The child space equals the group's own box, so members are neither moved nor scaled and their
  // coordinates read as slide coordinates.
  transform->SetChOffX(kGroupBox.x);
  transform->SetChOffY(kGroupBox.y);
  transform->SetChExtCx(kGroupBox.cx);
  transform->SetChExtCy(kGroupBox.cy);
  auto member = group->AddSp();
  auto memberBlock = member->AddNvSpPr();
  SetIdentity(*memberBlock->AddCNvPr(), memberId, L"Path");
  memberBlock->AddCNvSpPr();
  memberBlock->AddNvPr();
  auto properties = member->AddSpPr();
  properties->SetPrstGeom(dml::ShapeType::kRoundRect);
  // Angles count in 60000ths of a degree: 5400000 is a quarter turn. The member gets a rotation
  // but no offset or extent.
  properties->AddXfrm()->SetRot(5400000);
}

void AddBorder(const std::shared_ptr<dml::CLineProperties>& border) {
  border->SetW(12700);
  auto color = border->AddSolidFill()->AddSrgbClr(0, 0, 0);
  // Alpha is in thousandths of a percent, so 100000 is fully opaque.
  color->AddAlpha(100000);
  border->SetPrstDash(dml::PresetLineDashVal::kSolid);
}

void AddCell(dml::CTableRow& row, const wchar_t* text, bool filled) {
  auto cell = row.AddTc();
  auto body = cell->AddTxBody();
  body->AddBodyPr();
  body->AddLstStyle();
  auto properties = cell->AddTcPr();
  // Left, right, top, bottom and then the fill is the order in which the schema lists these
  // children of the cell properties.
  AddBorder(properties->AddLnL());
  AddBorder(properties->AddLnR());
  AddBorder(properties->AddLnT());
  AddBorder(properties->AddLnB());
  properties->SetMarL(0);
  properties->SetMarR(0);
  properties->SetMarT(0);
  properties->SetMarB(0);
  if (filled) properties->AddSolidFill()->AddSrgbClr(0xDD, 0xEB, 0xF7);
  auto paragraph = body->AddP();
  auto paragraphProperties = paragraph->AddPPr();
  paragraphProperties->SetAlgn(dml::TextAlignType::kL);
  AddRun(*paragraph, text, 1800, false);
  AddEndMark(*paragraph, 1800);
}

void AddTable(pml::CCommonSlideData& slide, uint64_t id) {
  auto frame = slide.AddGraphicFrame();
  auto block = frame->AddNvGraphicFramePr();
  SetIdentity(*block->AddCNvPr(), id, L"Table");
  block->AddCNvGraphicFramePr()->AddGraphicFrameLocks()->SetNoGrp(true);
  block->AddNvPr();
  auto transform = frame->AddXfrm();
  auto table = frame->AddGraphic()->AddTable();
  table->AddTblPr()->SetTableStyleId("{2D5ABB26-0587-4C30-8999-92F81FD0307C}");
  SetTransform(*frame->FindXfrm(), kTableBox);
  // The columns share the frame's width, 2160000 EMU each, and the rows below its height, 1080000
  // each, so the grid fills kTableBox exactly. The render test relies on this when it looks for
  // the inner lines at the middle of the box.
  table->AddGridCol(kTableBox.cx / 2);
  table->AddGridCol(kTableBox.cx / 2);
  const wchar_t* texts[2][2] = {{L"North", L"41"}, {L"South", L"37"}};
  for (auto& line : texts) {
    auto row = table->AddTr();
    row->SetH(static_cast<uint64_t>(kTableBox.cy / 2));
    // Only the first column is filled. The render test samples the lower right cell for the
    // absence of ink.
    AddCell(*row, line[0], true);
    AddCell(*row, line[1], false);
  }
}

}  // namespace

// Everything is appended, so `document` should come in empty: a second call would add another
// declaration and root.
void BuildSlideTree(CXmlDocument& document, const SlideTreeContent& content) {
  document.GetNode()->append_node(document.NewNode(kXmlNodePi, kDeclaration, ""));
  CXmlNode root = CXmlNode::NewElement(&document, "p:sld");
  document.GetNode()->append_node(root.GetNode());
  // The three prefixes are declared on the root because elements and attributes throughout the
  // tree use them.
  root.SetAttributeString("xmlns:a", ooxml::ns::kA);
  root.SetAttributeString("xmlns:r", ooxml::ns::kR);
  root.SetAttributeString("xmlns:p", ooxml::ns::kP);

  pml::CCommonSlideData slide(&document, root.AddChild("p:cSld", true));
  auto tree = slide.AddNvGrpSpPr();
  // The shape tree itself is a group and takes id 1, which is why the items start at 2.
  tree->AddCNvPr()->SetId(1);
  tree->AddCNvGrpSpPr();
  tree->AddNvPr();
  // The schema requires a name on this element, so the attribute is written even though it is
  // empty.
  CXmlNode(&document, tree->FindChild("p:cNvPr")).SetAttributeString("name", "");
  auto transform = slide.AddGrpSpPr()->AddXfrm();
  SetTransform(*transform, {0, 0, 0, 0});
  transform->SetChOffX(0);
  transform->SetChOffY(0);
  transform->SetChExtCx(0);
  transform->SetChExtCy(0);

  uint64_t id = 2;
  AddTextBox(slide, id++);
  AddFreeform(slide, id++);
  if (content.pictureAndGroup) {
    AddPicture(slide, id++);
    // The group's id is taken in a statement of its own because C++ does not fix the order in
    // which arguments are evaluated. With the picture and group the ids are 4 for the picture, 5
    // for the group, 6 for its member and 7 for the table; without them the table gets 4.
    uint64_t groupId = id++;
    AddGroup(slide, groupId, id++);
  }
  AddTable(slide, id++);

  // The schema places the colour map override after the common slide data, so it is added once
  // that element exists.
  pml::CColorMappingOverride colors(&document, root.AddChild("p:clrMapOvr", true));
  colors.SetMasterClrMapping(true);
}

}  // namespace vantrel::testing
