#pragma once

// Word-processing drawings: the floating anchor ("wp:anchor") and the
// inline anchor ("wp:inline") of a drawing with their extents, positions,
// wrapping modes and graphic frame properties. Children are appended in
// call order; callers keep the schema order.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CGraphicalObject;
class CGraphicalObjectFrameLocking;
class CNonVisualDrawingProps;
class CNonVisualGraphicFrameProperties;
class CWpEffectExtent;
class CWpExtent;
class CWrapElement;

// The children that a floating and an inline drawing share: the graphic
// frame properties, the drawing's identity, its effect extent and extent,
// and the graphic itself.
class CWpDrawingFrame : public CXmlNode {
 public:
  CWpDrawingFrame(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetCNvGraphicFramePr(const std::shared_ptr<CNonVisualGraphicFrameProperties>& properties);
  std::shared_ptr<CNonVisualGraphicFrameProperties> FindCNvGraphicFramePr() const;
  std::shared_ptr<CNonVisualGraphicFrameProperties> AddCNvGraphicFramePr();
  void SetDocPr(const std::shared_ptr<CNonVisualDrawingProps>& properties);
  std::shared_ptr<CNonVisualDrawingProps> FindDocPr() const;
  std::shared_ptr<CNonVisualDrawingProps> AddDocPr();
  void SetEffectExtent(const std::shared_ptr<CWpEffectExtent>& extent);
  std::shared_ptr<CWpEffectExtent> FindEffectExtent() const;
  std::shared_ptr<CWpEffectExtent> AddEffectExtent();
  void SetExtent(const std::shared_ptr<CWpExtent>& extent);
  std::shared_ptr<CWpExtent> FindExtent() const;
  std::shared_ptr<CWpExtent> AddExtent();
  void SetGraphic(const std::shared_ptr<CGraphicalObject>& graphic);
  std::shared_ptr<CGraphicalObject> FindGraphic() const;
  std::shared_ptr<CGraphicalObject> AddGraphic();

 protected:
  explicit CWpDrawingFrame(const CXmlNode& handle) : CXmlNode(handle) {}
};

// "wp:anchor": a floating drawing. Schema order of its children:
// simplePos, positionH, positionV, extent, effectExtent, one wrap element,
// docPr, cNvGraphicFramePr, graphic.
class CWpAnchor : public CWpDrawingFrame {
 public:
  CWpAnchor(CXmlDocument* document, XmlNodeRecord* node) : CWpDrawingFrame(document, node) {}
  explicit CWpAnchor(CXmlDocument* document);

  void SetAllowOverlap(bool value);
  void SetBehindDoc(bool value);
  void SetDistB(uint64_t value);
  void SetDistL(uint64_t value);
  void SetDistR(uint64_t value);
  void SetDistT(uint64_t value);
  void SetHidden(bool value);
  void SetLayoutInCell(bool value);
  void SetLocked(bool value);
  void SetRelativeHeight(int32_t value);
  void SetSimplePos(bool value);

  // "wp:positionH" / "wp:positionV" (get-or-add): the alignment and offset
  // value children (each unique; the model does not choose between them)
  // and "relativeFrom".
  void SetPositionHAlign(AlignH value);
  void SetPositionHPosOffset(int32_t value);
  void SetPositionHRelativeFrom(RelFromH value);
  void SetPositionVAlign(AlignV value);
  void SetPositionVPosOffset(int32_t value);
  void SetPositionVRelativeFrom(RelFromV value);
  // "wp:simplePos" (get-or-add) with "x" and "y" in EMU.
  void SetSimplePosXY(int64_t x, int64_t y);

  void SetWrapNone(bool present);
  void SetWrapSquare(const std::shared_ptr<CWrapElement>& wrap);
  std::shared_ptr<CWrapElement> FindWrapSquare() const;
  std::shared_ptr<CWrapElement> AddWrapSquare();
  void SetWrapThrough(const std::shared_ptr<CWrapElement>& wrap);
  std::shared_ptr<CWrapElement> FindWrapThrough() const;
  std::shared_ptr<CWrapElement> AddWrapThrough();
  void SetWrapTight(const std::shared_ptr<CWrapElement>& wrap);
  std::shared_ptr<CWrapElement> FindWrapTight() const;
  std::shared_ptr<CWrapElement> AddWrapTight();
  void SetWrapTopAndBottom(const std::shared_ptr<CWrapElement>& wrap);
  std::shared_ptr<CWrapElement> FindWrapTopAndBottom() const;
  std::shared_ptr<CWrapElement> AddWrapTopAndBottom();
};

// "wp:inline": a drawing in the text line.
class CWpInline : public CWpDrawingFrame {
 public:
  CWpInline(CXmlDocument* document, XmlNodeRecord* node) : CWpDrawingFrame(document, node) {}
  explicit CWpInline(CXmlDocument* document);

  void SetDistB(uint64_t value);
  void SetDistL(uint64_t value);
  void SetDistR(uint64_t value);
  void SetDistT(uint64_t value);
};

// "wp:extent": the drawing's size in EMU, written only inside
// 0..27273042316900.
class CWpExtent : public CXmlNode {
 public:
  CWpExtent(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CWpExtent(CXmlDocument* document);

  void SetCx(int64_t value);
  void SetCy(int64_t value);
};

// "wp:effectExtent": the room effects take beyond the extent, in EMU inside
// the coordinate range.
class CWpEffectExtent : public CXmlNode {
 public:
  CWpEffectExtent(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CWpEffectExtent(CXmlDocument* document);

  void SetB(int64_t value);
  void SetL(int64_t value);
  void SetR(int64_t value);
  void SetT(int64_t value);
};

// "wp:wrapSquare", "wp:wrapThrough", "wp:wrapTight", "wp:wrapTopAndBottom".
class CWrapElement : public CXmlNode {
 public:
  CWrapElement(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CWrapElement(CXmlDocument* document, std::string_view elementName);
};

// "wp:cNvGraphicFramePr".
class CNonVisualGraphicFrameProperties : public CXmlNode {
 public:
  CNonVisualGraphicFrameProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CNonVisualGraphicFrameProperties(CXmlDocument* document);

  void SetGraphicFrameLocks(const std::shared_ptr<CGraphicalObjectFrameLocking>& locks);
  std::shared_ptr<CGraphicalObjectFrameLocking> FindGraphicFrameLocks() const;
  std::shared_ptr<CGraphicalObjectFrameLocking> AddGraphicFrameLocks();
};

// "a:graphicFrameLocks" of a word-processing drawing. Every constructor
// declares "xmlns:a" on the element.
class CGraphicalObjectFrameLocking : public CXmlNode {
 public:
  CGraphicalObjectFrameLocking(CXmlDocument* document, XmlNodeRecord* node);
  explicit CGraphicalObjectFrameLocking(CXmlDocument* document);

  void SetNoChangeAspect(bool value);
  void SetNoDrilldown(bool value);
  void SetNoGrp(bool value);
  void SetNoMove(bool value);
  void SetNoResize(bool value);
  void SetNoSelect(bool value);
};

}  // namespace dml
