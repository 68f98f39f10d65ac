/*
 * Builds the DrawingML custom geometry of a free-form shape as XML elements under "a:custGeom".
 * Guides, connection sites and paths go into their lists, which the adders create when absent, and
 * each path then collects its drawing commands in call order. Child elements are appended as they
 * are made, so the order of calls becomes the order in the file and has to follow the schema.
 * Coordinates, angles and formulas pass through as text, and the whole-number overloads only
 * convert before joining the same route.
 */
#include "writers/pptx/dml/geometry.h"

#include "writers/ooxml/number_text.h"
#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

// --- CCustomGeometry2D

void CCustomGeometry2D::AddAhLst() { AddChild("a:ahLst", true); }

void CCustomGeometry2D::AddAvLst() { AddChild("a:avLst", true); }

void CCustomGeometry2D::AddCxnLst() { AddChild("a:cxnLst", true); }

// Starts the guide list afresh: guides added earlier through AddGd go away with the replaced list,
// so call this before the first AddGd or not at all.
void CCustomGeometry2D::AddGdLst() { AddChild("a:gdLst", true); }

void CCustomGeometry2D::AddPathLst() { AddChild("a:pathLst", true); }

std::shared_ptr<CXmlNode> CCustomGeometry2D::FindAhLst() const { return Find(*this, "a:ahLst"); }

std::shared_ptr<CXmlNode> CCustomGeometry2D::FindAvLst() const { return Find(*this, "a:avLst"); }

std::shared_ptr<CConnectionSite> CCustomGeometry2D::AddCxn(std::string_view angle) {
  // A missing list is appended at this moment, so the first AddCxn can fix the place of "a:cxnLst"
  // among its siblings; later calls reuse it.
  CXmlNode list = GetOrAddHandle(*this, "a:cxnLst");
  return Wrap<CConnectionSite>(GetDocument(), list.AddChild("a:cxn", false), angle);
}

std::shared_ptr<CGeomGuide> CCustomGeometry2D::AddGd(std::string_view formula,
                                                     std::string_view name) {
  CXmlNode list = GetOrAddHandle(*this, "a:gdLst");
  return Wrap<CGeomGuide>(GetDocument(), list.AddChild("a:gd", false), formula, name);
}

// Each call appends a new path to the shared list and leaves earlier ones alone, so a shape can
// consist of several paths, each with its own size, fill and stroke.
std::shared_ptr<CPath2D> CCustomGeometry2D::AddPath() {
  CXmlNode list = GetOrAddHandle(*this, "a:pathLst");
  return Append<CPath2D>(list, "a:path");
}

std::shared_ptr<CGeomRect> CCustomGeometry2D::AddRect(std::string_view bottom,
                                                      std::string_view left,
                                                      std::string_view right,
                                                      std::string_view top) {
  // The arguments run bottom, left, right, top and are passed on in that order. All four are
  // texts, so the compiler does not notice a swapped pair.
  return Wrap<CGeomRect>(GetDocument(), AddChild("a:rect", true), bottom, left, right, top);
}

std::shared_ptr<CGeomRect> CCustomGeometry2D::FindRect() const {
  return Find<CGeomRect>(*this, "a:rect");
}

// --- CPath2D

void CPath2D::SetExtrusionOk(bool value) { SetAttributeDigit("extrusionOk", value); }

void CPath2D::SetFill(PathFillMode value) { SetEnum(*this, "fill", value); }

// The height defines the path's own coordinate scale, not the size on the slide: with h = 200, a
// point at y = 100 lies halfway down the shape. A negative value is outside the accepted range and
// is not written.
void CPath2D::SetH(int64_t value) { SetAttributePositiveCoordinate("h", value); }

void CPath2D::SetStroke(bool value) { SetAttributeDigit("stroke", value); }

void CPath2D::SetW(int64_t value) { SetAttributePositiveCoordinate("w", value); }

// Radii and angles may be numbers or guide names. Plain angles count 60000ths of a degree, so a
// swing of "5400000" is a quarter turn. The arc starts at the current point, so a move or another
// drawing command has to come before it.
std::shared_ptr<CXmlNode> CPath2D::AddArcTo(std::string_view widthRadius,
                                            std::string_view heightRadius,
                                            std::string_view startAngle,
                                            std::string_view swingAngle) {
  std::shared_ptr<CXmlNode> arc = Append(*this, "a:arcTo");
  // The attributes are written only when the element was made; otherwise the empty pointer goes
  // back to the caller.
  if (arc) {
    arc->SetAttributeString("wR", widthRadius);
    arc->SetAttributeString("hR", heightRadius);
    arc->SetAttributeString("stAng", startAngle);
    arc->SetAttributeString("swAng", swingAngle);
  }
  return arc;
}

// Takes no point, because the format itself implies the line back to where the subpath began.
void CPath2D::AddClose() { AddChild("a:close", false); }

std::shared_ptr<CXmlNode> CPath2D::AddCubicBezTo() { return Append(*this, "a:cubicBezTo"); }

// Works on the given segment alone and never touches this path, so the segment must be the one
// AddCubicBezTo returned. Call it three times per segment: first control point, second control
// point, end point.
std::shared_ptr<CAdjPoint2D> CPath2D::AddCubicBezToPt(const std::shared_ptr<CXmlNode>& segment,
                                                      std::string_view x, std::string_view y) {
  if (!segment) return nullptr;
  return Wrap<CAdjPoint2D>(segment->GetDocument(), segment->AddChild("a:pt", false), x, y);
}

std::shared_ptr<CAdjPoint2D> CPath2D::AddLnTo(std::string_view x, std::string_view y) {
  // The command element is new on each call, so successive lines pile up in the path, while the
  // point inside is unique because a line has exactly one target.
  CXmlNode command(GetDocument(), AddChild("a:lnTo", false));
  return Wrap<CAdjPoint2D>(GetDocument(), command.AddChild("a:pt", true), x, y);
}

// Sets the current point without drawing, which is why a path normally opens with it. The returned
// handle is the inner "a:pt", not the "a:moveTo" around it.
std::shared_ptr<CAdjPoint2D> CPath2D::AddMoveTo(std::string_view x, std::string_view y) {
  CXmlNode command(GetDocument(), AddChild("a:moveTo", false));
  return Wrap<CAdjPoint2D>(GetDocument(), command.AddChild("a:pt", true), x, y);
}

// The converted texts select the text overload, so this does not call itself. AddMoveTo(10, 20)
// ends as a point with x="10" and y="20"; the point's handle is dropped.
void CPath2D::AddMoveTo(int32_t x, int32_t y) { AddMoveTo(Int64ToString(x), Int64ToString(y)); }

void CPath2D::AddLnTo(int32_t x, int32_t y) { AddLnTo(Int64ToString(x), Int64ToString(y)); }

// The first two pairs are the control points and the third is the end point, from which the next
// command continues. The order of the three calls below carries that meaning, since the points
// have no other label.
void CPath2D::AddCubicBezTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  auto segment = AddCubicBezTo();
  AddCubicBezToPt(segment, Int64ToString(x1), Int64ToString(y1));
  AddCubicBezToPt(segment, Int64ToString(x2), Int64ToString(y2));
  AddCubicBezToPt(segment, Int64ToString(x3), Int64ToString(y3));
}

// --- Guides, sites, points and rectangles

CGeomGuideList::CGeomGuideList(CXmlDocument* document)
    : CXmlNode(NewElement(document, "avLst")) {}

// Wrapping and writing are one step here, and the type has no constructor that wraps a node
// without writing both attributes.
CGeomGuide::CGeomGuide(CXmlDocument* document, XmlNodeRecord* node, std::string_view formula,
                       std::string_view name)
    : CXmlNode(document, node) {
  SetAttributeString("fmla", formula);
  SetAttributeString("name", name);
}

CConnectionSite::CConnectionSite(CXmlDocument* document, XmlNodeRecord* node,
                                 std::string_view angle)
    : CXmlNode(document, node) {
  SetAttributeString("ang", angle);
}

// Reuses an existing "a:pos", so a second call moves the site instead of adding another position.
void CConnectionSite::SetPos(std::string_view x, std::string_view y) {
  CXmlNode position = GetOrAddHandle(*this, "a:pos");
  position.SetAttributeString("x", x);
  position.SetAttributeString("y", y);
}

CAdjPoint2D::CAdjPoint2D(CXmlDocument* document, XmlNodeRecord* node, std::string_view x,
                         std::string_view y)
    : CXmlNode(document, node) {
  SetAttributeString("x", x);
  SetAttributeString("y", y);
}

CGeomRect::CGeomRect(CXmlDocument* document, XmlNodeRecord* node, std::string_view bottom,
                     std::string_view left, std::string_view right, std::string_view top)
    : CXmlNode(document, node) {
  // Written in the order l, t, r, b, which differs from the parameter order; match each value by
  // name when editing.
  SetAttributeString("l", left);
  SetAttributeString("t", top);
  SetAttributeString("r", right);
  SetAttributeString("b", bottom);
}

CRelativeRect::CRelativeRect(CXmlDocument* document)
    : CXmlNode(NewElement(document, "fillRect")) {}

// Insets count thousandths of a percent: 25000 moves the bottom edge in by a quarter of the
// height. No range check is made, and a negative value moves the edge outwards.
void CRelativeRect::SetB(int32_t value) { SetAttributeInt("b", value); }

void CRelativeRect::SetL(int32_t value) { SetAttributeInt("l", value); }

void CRelativeRect::SetR(int32_t value) { SetAttributeInt("r", value); }

void CRelativeRect::SetT(int32_t value) { SetAttributeInt("t", value); }

}  // namespace dml
