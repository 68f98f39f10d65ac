/*
 * Turns path calls into hp:curve elements. The first bounds or line width makes a curve and is
 * written into it at once, while points are only collected in points_. The destructor splits the
 * points at their moves, gives the first drawn subpath to the existing curve and makes a new curve
 * for each further one, repeating the stored bounds and line. A shape that never got bounds or a
 * line width therefore writes nothing, whatever its path.
 */
#include "writers/hwpx/hwpx_shape.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_section_part.h"
#include "writers/hwpx/hwpx_text_span.h"
#include "writers/hwpx/owpml/p.h"

namespace hwpx {

namespace {

// Takes 64 bits so the product cannot wrap before it is clamped: 100 gives 500, and 500000000
// gives 2147483647.
int32_t Hwpunit(int64_t units) { return ClampToInt32(units * 5); }

}  // namespace

CHwpxShape::CHwpxShape(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

void CHwpxShape::MakeCurve() {
  if (!made_) curve_ = NewCurve();
  // Set even when NewCurve gave an invalid curve, so creation is tried once and later callers must
  // check curve_.
  made_ = true;
}

owpml::CCurve CHwpxShape::NewCurve() {
  if (!target_ || !target_->GetPackage() || !target_->GetPackage()->GetSectionPart()) return {};
  CHwpxPackage& package = *target_->GetPackage();
  owpml::CP paragraph = package.GetSectionPart()->AddParagraph();
  owpml::CRun run = paragraph.AddRun();
  if (!run.IsValid()) return {};
  ApplyFirstRunRule(package, paragraph, run);
  return run.AddCurve();
}

void CHwpxShape::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  hasBounds_ = true;
  MakeCurve();
  if (curve_.IsValid()) WriteBounds(curve_);
}

void CHwpxShape::WriteBounds(owpml::CCurve& curve) const {
  // Widened before subtracting, as the difference of two int32 values may not fit in 32 bits; the
  // absolute value accepts swapped corners.
  const int64_t width = std::llabs(static_cast<int64_t>(bounds_.x2) - bounds_.x1);
  const int64_t height = std::llabs(static_cast<int64_t>(bounds_.y2) - bounds_.y1);
  owpml::COffset offset = curve.AddOffset();
  offset.SetX(0);
  offset.SetY(0);
  owpml::COrgSz original = curve.AddOrgSz();
  original.SetWidth(Hwpunit(width));
  original.SetHeight(Hwpunit(height));
  owpml::CFlip flip = curve.AddFlip();
  flip.SetHorizontal(0);
  flip.SetVertical(0);
  owpml::CRotationInfo rotation = curve.AddRotationInfo();
  rotation.SetAngle(0);
  // Half the size in HWPUNIT is width / 2 x 5, hence 2.5. Working from the unscaled width keeps
  // the half until the rounding: 101 gives 252.5.
  rotation.SetCenterX(RoundHalfAwayDouble(static_cast<double>(width) * 2.5));
  rotation.SetCenterY(RoundHalfAwayDouble(static_cast<double>(height) * 2.5));
  owpml::CRenderingInfo rendering = curve.AddRenderingInfo();
  for (int kind = 0; kind < 3; ++kind) rendering.AddMatrix(kind).SetIdentity();
  owpml::CSz size = curve.AddSz();
  size.SetWidth(Hwpunit(width));
  size.SetWidthRelTo("ABSOLUTE");
  size.SetHeight(Hwpunit(height));
  size.SetHeightRelTo("ABSOLUTE");
  size.SetProtect(0);
}

void CHwpxShape::SetLineWidth(float points) {
  lineWidth_ = RoundHalfAway(points * 100.0f);
  hasLineWidth_ = true;
  // The new line shape has no colour yet, so a cap change must not write one until SetLineColor is
  // called again.
  hasLineColor_ = false;
  MakeCurve();
  line_ = curve_.IsValid() ? curve_.AddLineShape() : owpml::CLineShape();
  line_.SetWidth(lineWidth_);
}

void CHwpxShape::SetLineCap(int32_t cap) {
  // A cap set before the colour is only stored here; SetLineColor writes it later.
  cap_ = cap;
  // Writing every attribute again keeps their order.
  if (hasLineColor_) WriteLineColor(line_);
}

void CHwpxShape::SetLineColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (!hasLineWidth_) return;
  color_[0] = red;
  color_[1] = green;
  color_[2] = blue;
  hasLineColor_ = true;
  WriteLineColor(line_);
}

void CHwpxShape::WriteLineColor(const owpml::CLineShape& line) const {
  line.SetColor(color_[0], color_[1], color_[2]);
  line.SetStyle("SOLID");
  line.SetEndCap(cap_ == 0 ? "ROUND" : "FLAT");
  line.SetHeadStyle("NORMAL");
  line.SetTailStyle("NORMAL");
  line.SetHeadfill(1);
  line.SetTailfill(1);
  line.SetHeadSz("MEDIUM_MEDIUM");
  line.SetTailSz("MEDIUM_MEDIUM");
  line.SetOutlineStyle("NORMAL");
  line.SetAlpha(0);
}

void CHwpxShape::AddPoint(uint32_t kind, int32_t x, int32_t y) {
  // Taken before the push, so it is the index of the move itself.
  if (kind == kMove) subpathStart_ = points_.size();
  points_.push_back({kind, Hwpunit(x), Hwpunit(y)});
}

void CHwpxShape::MoveTo(int32_t x, int32_t y) { AddPoint(kMove, x, y); }

void CHwpxShape::LineTo(int32_t x, int32_t y) { AddPoint(kLine, x, y); }

void CHwpxShape::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  AddPoint(kCurve, x1, y1);
  AddPoint(kCurve, x2, y2);
  AddPoint(kCurve, x3, y3);
}

void CHwpxShape::ClosePath() {
  if (subpathStart_ >= points_.size()) return;
  // A copy, because push_back may reallocate points_ and leave a reference dangling.
  const PathPoint start = points_[subpathStart_];
  const PathPoint& last = points_.back();
  if (last.x != start.x || last.y != start.y) points_.push_back({kLine, start.x, start.y});
}

void CHwpxShape::Finish(owpml::CCurve& curve, size_t begin, size_t end) const {
  owpml::CElement brush = curve.AddFillBrush();
  owpml::CElement window(brush.AddElement("hc:winBrush"));
  window.SetText("faceColor", "#FFFFFF");
  window.SetText("hatchColor", "#000000");
  window.SetInt("alpha", 0);
  owpml::CShadow shadow = curve.AddShadow();
  shadow.SetType("NONE");
  shadow.SetColor(std::string_view("#B2B2B2"));
  shadow.SetOffsetX(0);
  shadow.SetOffsetY(0);
  shadow.SetAlpha(0);
  // Each segment joins two neighbouring points and takes its type from the second, so n points
  // give n - 1 segments and a cubic after a move gives three CURVE segments. Writing i + 1 < end,
  // not i < end - 1, keeps the empty range 0, 0 from underflowing.
  for (size_t i = begin; i + 1 < end; ++i) {
    const PathPoint& from = points_[i];
    const PathPoint& to = points_[i + 1];
    owpml::CSeg seg = curve.AddSeg();
    seg.SetType(to.kind == kCurve ? "CURVE" : "LINE");
    seg.SetX1(from.x);
    seg.SetY1(from.y);
    seg.SetX2(to.x);
    seg.SetY2(to.y);
  }
  owpml::CPos pos = curve.AddPos();
  pos.SetTreatAsChar(0);
  pos.SetAffectLSpacing(0);
  pos.SetFlowWithText(0);
  pos.SetAllowOverlap(1);
  pos.SetHoldAnchorAndSO(0);
  pos.SetVertRelTo("PAPER");
  pos.SetHorzRelTo("PAPER");
  pos.SetVertAlign("TOP");
  pos.SetHorzAlign("LEFT");
  // The corners may come swapped, so the smaller coordinate is the top or left edge.
  pos.SetVertOffset(Hwpunit(std::min(bounds_.y1, bounds_.y2)));
  pos.SetHorzOffset(Hwpunit(std::min(bounds_.x1, bounds_.x2)));
  curve.AddOutMargin().SetAll(0, 0, 0, 0);
  curve.AddShapeComment().AppendText(std::string_view("This is Curve."));
}

CHwpxShape::~CHwpxShape() {
  if (!curve_.IsValid()) return;
  // The subpaths that draw something: a move and at least one segment.
  std::vector<std::pair<size_t, size_t>> subpaths;
  size_t begin = 0;
  // Runs one step past the last point so that the last subpath is closed too. Move, line, move,
  // move, line gives [0, 2) and [3, 5); the lone move at 2 draws nothing and is skipped.
  for (size_t i = 1; i <= points_.size(); ++i) {
    if (i < points_.size() && points_[i].kind != kMove) continue;
    if (i - begin >= 2) subpaths.emplace_back(begin, i);
    begin = i;
  }
  // The curve is already in the section, so it still gets its fill, shadow and position, just no
  // segments.
  if (subpaths.empty()) {
    Finish(curve_, 0, 0);
    return;
  }
  Finish(curve_, subpaths[0].first, subpaths[0].second);
  for (size_t k = 1; k < subpaths.size(); ++k) {
    owpml::CCurve curve = NewCurve();
    if (!curve.IsValid()) break;
    if (hasBounds_) WriteBounds(curve);
    if (hasLineWidth_) {
      owpml::CLineShape line = curve.AddLineShape();
      line.SetWidth(lineWidth_);
      if (hasLineColor_) WriteLineColor(line);
    }
    Finish(curve, subpaths[k].first, subpaths[k].second);
  }
}

}  // namespace hwpx
