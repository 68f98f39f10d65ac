#include "writers/docx/docx_poly_shape.h"

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_shape_anchor.h"
#include "writers/docx/docx_vml_units.h"
#include "writers/docx/vml/group.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/vml/stroke.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/ooxml/number_text.h"

namespace {

constexpr uint32_t kJoinMiter = 1;
constexpr float kFreeformShapeType = 12.0f;

}  // namespace

CDocxPolyShape::CDocxPolyShape(std::weak_ptr<CDocxLayoutTarget> target)
    : target_(std::move(target)) {
  auto owner = target_.lock();
  auto run = owner ? AnchorRun(owner->GetCurrentParagraph().get()) : nullptr;
  auto pict = run ? AddPict(*run) : nullptr;
  if (!pict) return;
  auto shapeType = pict->AddShapetype();
  Place(shapeType, shapeType ? pict->AddShape() : nullptr);
}

CDocxPolyShape::CDocxPolyShape(std::weak_ptr<CDocxLayoutTarget> target,
                               const LayoutRect& groupBounds)
    : target_(std::move(target)), groupBounds_(groupBounds), inGroup_(true) {
  auto owner = target_.lock();
  auto group = owner ? CurrentGroup(owner->GetCurrentParagraph().get()) : nullptr;
  if (!group) return;
  auto shapeType = group->AddShapetype();
  Place(shapeType, shapeType ? group->AddShape() : nullptr);
}

void CDocxPolyShape::Place(const std::shared_ptr<vml::CShape>& shapeType,
                           const std::shared_ptr<vml::CShape>& shape) {
  auto owner = target_.lock();
  if (!shapeType || !owner) return;
  shapeType_ = shapeType;
  shape_ = shape;
  const std::string name = "polygon" + UIntToString(owner->NextShapeNumber());
  const std::wstring wideName(name.begin(), name.end());
  shapeType_->SetId(wideName);
  shapeType_->SetSpt(kFreeformShapeType);
  if (auto stroke = shapeType_->AddStroke()) stroke->SetJoinstyle(kJoinMiter);
  if (!shape_) return;
  shape_->SetId(L"ZT_" + wideName);
  shape_->SetType("#" + name);
  shape_->AddStroke();
}

CXmlNode CDocxPolyShape::Fill() {
  if (!shape_) return {};
  if (!fill_) fill_ = shape_->AddChild("v:fill", true);
  return CXmlNode(shape_->GetDocument(), fill_);
}

CXmlNode CDocxPolyShape::Stroke() const {
  if (!shape_) return {};
  return CXmlNode(shape_->GetDocument(), shape_->FindChild("v:stroke"));
}

void CDocxPolyShape::SetLineWidth(float points) {
  if (shape_) shape_->SetStrokeweight(PointsText(points) + "pt");
}

void CDocxPolyShape::SetLineCap(int32_t cap) {
  Stroke().SetAttributeString("endcap", cap == 0 ? "round" : cap == 1 ? "square" : "flat");
}

void CDocxPolyShape::SetLineJoin(int32_t join) {
  Stroke().SetAttributeString("joinstyle", join == 1 ? "bevel" : join == 2 ? "miter" : "round");
}

void CDocxPolyShape::SetDashStyle(int32_t style) {
  const char* name = "solid";
  if (style == 1) name = "dash";
  if (style == 2) name = "dot";
  if (style == 3) name = "dashdot";
  if (style == 4) name = "shortdashdotdot";
  Stroke().SetAttributeString("dashstyle", name);
}

void CDocxPolyShape::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  Fill().SetAttributeHexColor("color", false, red, green, blue, "#");
}

void CDocxPolyShape::SetFillOpacity(uint32_t opacity) {
  Fill().SetAttributeString("opacity", VmlFixedOpacity(opacity));
}

void CDocxPolyShape::SetLineColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (shape_) shape_->SetAttributeHexColor("strokecolor", false, red, green, blue, "#");
}

void CDocxPolyShape::AppendPoint(int32_t x, int32_t y) {
  path_ += Int64ToString(TwipsToHundredths(x));
  path_ += ',';
  path_ += Int64ToString(TwipsToHundredths(y));
}

void CDocxPolyShape::MoveTo(int32_t x, int32_t y) {
  path_ += " m ";
  AppendPoint(x, y);
}

void CDocxPolyShape::LineTo(int32_t x, int32_t y) {
  path_ += " l ";
  AppendPoint(x, y);
}

void CDocxPolyShape::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                             int32_t y3) {
  path_ += " c ";
  AppendPoint(x1, y1);
  path_ += ',';
  AppendPoint(x2, y2);
  path_ += ',';
  AppendPoint(x3, y3);
}

void CDocxPolyShape::Commit() {
  path_ += 'e';
  if (shapeType_) {
    shapeType_->SetPath(path_);
    shapeType_->SetCoordsize(HundredthsSize(bounds_));
  }
  if (!shape_) return;
  shape_->SetStyle(inGroup_ ? GroupMemberStyle("left:0;", bounds_, groupBounds_, zIndex_,
                                               VmlMinimumSize::kHalfPoint)
                            : PageShapeStyle("left:0;text-align:left;", bounds_, zIndex_,
                                             VmlMinimumSize::kHalfPoint));
}
