/*
 * Builds a freeform VML shape in two stages. Construction places the shape type and the shape in
 * the current paragraph or group; after that the line and fill setters write straight to the
 * shape's nodes, while the path calls only collect text. Commit ends that text and writes path,
 * coordinate size and style, so bounds, z-index and the whole path must be set before it.
 */
#include "writers/docx/docx_poly_shape.h"

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_page_deferrals.h"
#include "writers/docx/docx_shape_anchor.h"
#include "writers/docx/docx_vml_units.h"
#include "writers/docx/vml/group.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/vml/stroke.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/ooxml/number_text.h"

CDocxPolyShape::CDocxPolyShape(std::weak_ptr<CDocxLayoutTarget> target)
    : target_(std::move(target)) {
  Place();
}

CDocxPolyShape::CDocxPolyShape(std::weak_ptr<CDocxLayoutTarget> target,
                               const LayoutRect& groupBounds)
    : target_(std::move(target)), groupBounds_(groupBounds), inGroup_(true) {
  Place();
}

void CDocxPolyShape::Place() {
  auto owner = target_.lock();
  if (!owner) return;
  VmlShapePair pair = AddShapePair(owner->GetCurrentParagraph().get(), inGroup_);
  const std::string name = NameShapePair(*owner, pair);
  // Without a name there is nothing for the shape to refer to; both pointers stay empty and Commit
  // writes nothing.
  if (name.empty()) return;
  shapeType_ = pair.type;
  shape_ = pair.shape;
  if (!shape_) return;
  shape_->SetType("#" + name);
  // The type reference has the drawing number inside its text, so on a page built ahead the
  // deferrals are told the attribute, its prefix and the number used.
  if (CDocxPageDeferrals* deferrals = owner->GetDeferrals()) {
    deferrals->AddShapeNumberUse(shape_->GetNode(), "type", "#polygon", owner->GetShapeCounter());
  }
  // The stroke is made here because Stroke() only looks it up; cap, join and dash are set on this
  // node.
  shape_->AddStroke();
}

CXmlNode CDocxPolyShape::Fill() {
  if (!shape_) return {};
  // Made at the first colour or opacity and then kept, so both land on one v:fill; a shape given
  // neither has none.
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

// Writes no separator before x, so the caller supplies the command letter or comma. 100 twips are
// 5 points and come out as 500.
void CDocxPolyShape::AppendPoint(int32_t x, int32_t y) {
  path_ += Int64ToString(TwipsToHundredths(x));
  path_ += ',';
  path_ += Int64ToString(TwipsToHundredths(y));
}

// The path commands are written without blanks around them ("m0,0l500,0e"):
// Word reads either form, LibreOffice only this one.
void CDocxPolyShape::MoveTo(int32_t x, int32_t y) {
  path_ += 'm';
  AppendPoint(x, y);
}

void CDocxPolyShape::LineTo(int32_t x, int32_t y) {
  path_ += 'l';
  AppendPoint(x, y);
}

// The start is the path's current point; only the two control points and the end are written.
// Twips (0,20), (20,40), (40,40) give "c0,100,100,200,200,200".
void CDocxPolyShape::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                             int32_t y3) {
  path_ += 'c';
  AppendPoint(x1, y1);
  path_ += ',';
  AppendPoint(x2, y2);
  path_ += ',';
  AppendPoint(x3, y3);
}

void CDocxPolyShape::Commit() {
  // The end mark stays in the collected text, so ClearPath must come before another path is begun.
  path_ += 'e';
  const std::string coordsize = HundredthsSize(bounds_);
  if (shapeType_) {
    shapeType_->SetPath(path_);
    shapeType_->SetCoordsize(coordsize);
  }
  if (!shape_) return;
  // The shape carries its geometry too: LibreOffice takes no path from a
  // shape type and draws the type's preset shape (a star) in its place.
  shape_->SetPath(path_);
  shape_->SetCoordsize(coordsize);
  // A level or upright line has a box without height or width, hence the half-point minimum that
  // pictures do not ask for.
  shape_->SetStyle(inGroup_ ? GroupMemberStyle("", bounds_, groupBounds_, zIndex_,
                                               VmlMinimumSize::kHalfPoint)
                            : PageShapeStyle("left:0;text-align:left;", bounds_, zIndex_,
                                             VmlMinimumSize::kHalfPoint));
}
