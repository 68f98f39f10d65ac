#include "writers/docx/docx_text_line_box.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_paragraph.h"
#include "writers/docx/docx_shape_anchor.h"
#include "writers/docx/docx_vml_units.h"
#include "writers/docx/vml/group.h"
#include "writers/docx/vml/path.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/vml/stroke.h"
#include "writers/docx/vml/textbox.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/table.h"
#include "writers/docx/wml/txbx_content.h"
#include "writers/ooxml/number_text.h"

namespace {

constexpr uint32_t kConnectRect = 2;
// The text box shape type of VML, with the id, frame and path that Word
// gives its own definition of it.
constexpr float kTextBoxShapeType = 202.0f;
constexpr const wchar_t* kTextBoxTypeId = L"_x0000_t202";
constexpr const char* kTextBoxTypeFrame = "21600,21600";
constexpr const char* kTextBoxTypePath = "m,l,21600r21600,l21600,xe";
constexpr uint32_t kJoinMiter = 1;
// LibreOffice keeps 0.15 cm (85 twips) between a page-anchored text box's
// edge and its text whatever the box's inset says, and clips the text to
// what is left: a box as tall as its one line shows nothing of it. A box
// without fill or rule is written that much larger on every side, with the
// same inset stated for Word, so that both set the text where the source
// has it.
constexpr int32_t kPlainBoxInset = 85;
constexpr const char* kPlainBoxInsetText = "4.25pt,4.25pt,4.25pt,4.25pt";

const char* LayoutFlow(bool vertical, int32_t rotation) {
  if (!vertical) {
    if (rotation == 90 || rotation == 180) return "layout-flow:vertical";
    if (rotation == 270) return "layout-flow:vertical-ideographic;mso-layout-flow-alt:bottom-to-top";
    return "";
  }
  if (rotation == 90) return "layout-flow:vertical-ideographic";
  if (rotation == 270) return "layout-flow:vertical;mso-layout-flow-alt:bottom-to-top";
  return "";
}

}  // namespace

CDocxTextLineBox::CDocxTextLineBox(std::weak_ptr<CDocxLayoutTarget> target)
    : target_(std::move(target)) {
  Place();
}

CDocxTextLineBox::CDocxTextLineBox(std::weak_ptr<CDocxLayoutTarget> target,
                                   const LayoutRect& groupBounds)
    : target_(std::move(target)), groupBounds_(groupBounds), inGroup_(true) {
  Place();
}

void CDocxTextLineBox::Place() {
  auto owner = target_.lock();
  if (!owner) return;
  VmlShapePair pair = AddShapePair(owner->GetCurrentParagraph().get(), inGroup_);
  if (NameShapePair(*owner, pair).empty()) return;
  shapeType_ = pair.type;
  shape_ = pair.shape;
  if (auto path = shapeType_->AddPath()) {
    path->SetGradientshapeok(true);
    path->SetConnecttype(kConnectRect);
  }
  if (!shape_) return;
  shape_->SetType("#_x0000_t202");
  shape_->AddStroke();
  shape_->SetAttributeBoolChar("filled", false);
  shape_->SetAttributeBoolChar("stroked", false);
  CXmlNode wrap(shape_->GetDocument(), shape_->AddChild("w10:wrap", true));
  wrap.SetAttributeString("anchorx", "page");
  wrap.SetAttributeString("anchory", "page");
  textBox_ = shape_->AddTextbox();
  if (!textBox_) return;
  textBox_->SetInset("0,0,0,0");
  content_ = textBox_->AddTxbxContent();
}

void CDocxTextLineBox::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  UpdateStyle();
}

void CDocxTextLineBox::SetZOrder(int32_t zOrder) {
  zIndex_ = zOrder;
  UpdateStyle();
}

void CDocxTextLineBox::UpdateStyle() {
  if (shapeType_) {
    const std::string width = Int64ToString(TwipsToHundredths(BoundsWidth(bounds_)));
    const std::string height = Int64ToString(TwipsToHundredths(BoundsHeight(bounds_)));
    shapeType_->SetCoordsize(width + "," + height);
    shapeType_->SetPath("m,0,0r" + width + "," + height + ",xe");
  }
  if (!shape_) return;
  // LibreOffice sets a group member's text on one unwrapped line unless the
  // box says that it wraps; Word wraps either way.
  if (inGroup_) {
    const char* lead = oneLine_ ? "text-align:left;mso-wrap-style:none;" : "text-align:left;mso-wrap-style:square;";
    shape_->SetStyle(GroupMemberStyle(lead, bounds_, groupBounds_, zIndex_, VmlMinimumSize::kNone));
    return;
  }
  LayoutRect written = bounds_;
  const bool plain = !filled_ && !ruled_;
  if (plain) {
    written.x1 -= kPlainBoxInset;
    written.y1 -= kPlainBoxInset;
    written.x2 += kPlainBoxInset;
    written.y2 += kPlainBoxInset;
  }
  if (textBox_) textBox_->SetInset(plain ? kPlainBoxInsetText : "0,0,0,0");
  shape_->SetStyle(PageShapeStyle("left:0;text-align:left;", written, zIndex_, VmlMinimumSize::kNone));
}

void CDocxTextLineBox::KeepOnOneLine() {
  oneLine_ = true;
  UpdateStyle();
}

void CDocxTextLineBox::SetRotation(int32_t degrees) {
  rotation_ = degrees;
  UpdateLayoutFlow();
}

void CDocxTextLineBox::SetVertical(uint8_t vertical) {
  vertical_ = vertical != 0;
  UpdateLayoutFlow();
}

void CDocxTextLineBox::UpdateLayoutFlow() {
  if (textBox_) textBox_->SetStyle(LayoutFlow(vertical_, rotation_));
}

CXmlNode CDocxTextLineBox::Fill() {
  if (!shape_) return {};
  if (!fill_) fill_ = shape_->AddChild("v:fill", true);
  return CXmlNode(shape_->GetDocument(), fill_);
}

void CDocxTextLineBox::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  CXmlNode fill = Fill();
  if (!fill.GetNode()) return;
  const bool white = red == 255 && green == 255 && blue == 255;
  shape_->SetAttributeBoolChar("filled", !white);
  if (!white && !filled_) {
    filled_ = true;
    UpdateStyle();
  }
  if (white) return;
  fill.SetAttributeHexColor("color", false, red, green, blue, "#");
  // LibreOffice paints a text box's fill only from the shape's own
  // fillcolor, and only on a shape whose type it can find.
  shape_->SetAttributeHexColor("fillcolor", false, red, green, blue, "#");
  UseOwnShapeType();
}

void CDocxTextLineBox::UseOwnShapeType() {
  if (!shape_ || ownType_) return;
  XmlNodeRecord* holder = shape_->GetNode()->parent();
  if (!holder) return;
  ownType_ = true;
  // LibreOffice takes the inset (and the text box kind) of a box only from
  // the first text box shape type of the document: a box of a later type
  // of its own got the default inset instead, 0.1 inch left and right, and
  // a box sized to its lines wrapped them. Every such box refers to one
  // type, written the same beside each box that needs it.
  vml::CShape type(shape_->GetDocument(),
                   CXmlNode(shape_->GetDocument(), holder).AddChildBefore(shape_->GetNode(), "v:shapetype"));
  if (!type.GetNode()) return;
  type.SetId(kTextBoxTypeId);
  type.SetCoordsize(kTextBoxTypeFrame);
  type.SetSpt(kTextBoxShapeType);
  type.SetPath(kTextBoxTypePath);
  if (auto stroke = type.AddStroke()) stroke->SetJoinstyle(kJoinMiter);
  if (auto path = type.AddPath()) {
    path->SetGradientshapeok(true);
    path->SetConnecttype(kConnectRect);
  }
}

void CDocxTextLineBox::SetFillOpacity(uint32_t opacity) {
  Fill().SetAttributeString("opacity", VmlFixedOpacity(opacity));
}

void CDocxTextLineBox::SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (!shape_) return;
  shape_->SetAttributeBoolChar("stroked", true);
  shape_->SetAttributeHexColor("strokecolor", false, red, green, blue, "#");
  // LibreOffice draws the outline of a text box of the built-in text box
  // type not at all: only on a text box type written in the document.
  UseOwnShapeType();
  if (!ruled_) {
    ruled_ = true;
    UpdateStyle();
  }
}

void CDocxTextLineBox::SetRuleWidth(float points) {
  if (shape_) shape_->SetStrokeweight(PointsText(points) + "pt");
}

std::shared_ptr<wml::CTable> CDocxTextLineBox::NewTable() {
  return content_ ? content_->AddTable() : nullptr;
}

std::shared_ptr<IWriterParagraph> CDocxTextLineBox::NewParagraph() {
  if (!content_) return nullptr;
  auto paragraph = content_->AddParagraph();
  if (!paragraph) return nullptr;
  return std::make_shared<CDocxParagraph>(target_, std::move(paragraph));
}
