#pragma once

// Custom geometry: the guide, handle and connection lists, the text
// rectangle and the paths of a free-form shape, with the small elements
// they hold, and the relative rectangle of a picture's stretch fill.
// Geometry values are texts (a number or a guide name), written unchanged.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CAdjPoint2D;
class CConnectionSite;
class CGeomGuide;
class CGeomRect;
class CPath2D;

// "a:custGeom". Its lists are appended in call order; callers add them in
// the schema order avLst, gdLst, ahLst, cxnLst, rect, pathLst.
class CCustomGeometry2D : public CXmlNode {
 public:
  CCustomGeometry2D(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  // Empty lists, each replacing an earlier one of its name.
  void AddAhLst();
  void AddAvLst();
  void AddCxnLst();
  void AddGdLst();
  void AddPathLst();
  std::shared_ptr<CXmlNode> FindAhLst() const;
  std::shared_ptr<CXmlNode> FindAvLst() const;
  // A further "a:cxn" in "a:cxnLst" (get-or-add) with "ang".
  std::shared_ptr<CConnectionSite> AddCxn(std::string_view angle);
  // A further "a:gd" in "a:gdLst" (get-or-add) with "fmla" and "name".
  std::shared_ptr<CGeomGuide> AddGd(std::string_view formula, std::string_view name);
  // A further "a:path" in "a:pathLst" (get-or-add).
  std::shared_ptr<CPath2D> AddPath();
  // "a:rect" (unique) written as l, t, r, b.
  std::shared_ptr<CGeomRect> AddRect(std::string_view bottom, std::string_view left,
                                     std::string_view right, std::string_view top);
  std::shared_ptr<CGeomRect> FindRect() const;
};

// "a:path": drawing commands appended in call order.
class CPath2D : public CXmlNode {
 public:
  CPath2D(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetExtrusionOk(bool value);
  void SetFill(PathFillMode value);
  // Width and height of the path's own coordinate space in EMU, written
  // only inside 0..27273042316900.
  void SetH(int64_t value);
  void SetStroke(bool value);
  void SetW(int64_t value);
  // A further "a:arcTo" with its radii and its start and swing angles.
  std::shared_ptr<CXmlNode> AddArcTo(std::string_view widthRadius, std::string_view heightRadius,
                                     std::string_view startAngle, std::string_view swingAngle);
  void AddClose();
  // A further empty "a:cubicBezTo"; its three points come through
  // AddCubicBezToPt.
  std::shared_ptr<CXmlNode> AddCubicBezTo();
  // A further "a:pt" inside the given segment; null for a null segment.
  std::shared_ptr<CAdjPoint2D> AddCubicBezToPt(const std::shared_ptr<CXmlNode>& segment,
                                               std::string_view x, std::string_view y);
  // A further "a:lnTo" or "a:moveTo" holding one point.
  std::shared_ptr<CAdjPoint2D> AddLnTo(std::string_view x, std::string_view y);
  std::shared_ptr<CAdjPoint2D> AddMoveTo(std::string_view x, std::string_view y);
  // The same commands at whole-number coordinates, as the freeform shapes
  // of the slide and sheet writers draw them.
  void AddMoveTo(int32_t x, int32_t y);
  void AddLnTo(int32_t x, int32_t y);
  void AddCubicBezTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
};

// "a:avLst", "a:gdLst": guide lists ("a:gd" children come through the
// custom geometry).
class CGeomGuideList : public CXmlNode {
 public:
  CGeomGuideList(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CGeomGuideList(CXmlDocument* document);
};

// "a:gd": "fmla" then "name".
class CGeomGuide : public CXmlNode {
 public:
  CGeomGuide(CXmlDocument* document, XmlNodeRecord* node, std::string_view formula,
             std::string_view name);
};

// "a:cxn": a connection site with its angle and position.
class CConnectionSite : public CXmlNode {
 public:
  CConnectionSite(CXmlDocument* document, XmlNodeRecord* node, std::string_view angle);

  // "a:pos" (get-or-add) with "x" and "y".
  void SetPos(std::string_view x, std::string_view y);
};

// "a:pt": "x" then "y".
class CAdjPoint2D : public CXmlNode {
 public:
  CAdjPoint2D(CXmlDocument* document, XmlNodeRecord* node, std::string_view x,
              std::string_view y);
};

// "a:rect": the text rectangle, written "l", "t", "r", "b" from the
// arguments in the order bottom, left, right, top.
class CGeomRect : public CXmlNode {
 public:
  CGeomRect(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CGeomRect(CXmlDocument* document, XmlNodeRecord* node, std::string_view bottom,
            std::string_view left, std::string_view right, std::string_view top);
};

// "a:fillRect" and other relative rectangles: insets in thousandths of a
// percent, unlimited.
class CRelativeRect : public CXmlNode {
 public:
  CRelativeRect(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CRelativeRect(CXmlDocument* document);

  void SetB(int32_t value);
  void SetL(int32_t value);
  void SetR(int32_t value);
  void SetT(int32_t value);
};

}  // namespace dml
