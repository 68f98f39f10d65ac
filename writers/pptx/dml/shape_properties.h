#pragma once

// The shape properties of every drawing object ("p:spPr", "pic:spPr",
// "xdr:spPr", "wps:spPr"): transform, geometry, fill, outline, effects and
// extension list, placed in schema order whatever the order of the calls.

#include <memory>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CBlipFillProperties;
class CColorChoice;
class CCustomGeometry2D;
class CEffectList;
class CGeomGuideList;
class COfficeArtExtensionList;
class COutlineProperties;
class CTransform2D;

// Order keys of the children: 0 transform; 1 custom or preset geometry;
// 2 no fill, solid fill or picture fill; 3 outline; 4 effect list or
// container; 7 extension list. Members of one group share a key and are not
// removed by each other: callers add one of each group.
class CShapeProperties : public CXmlNode {
 public:
  CShapeProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CShapeProperties(CXmlDocument* document);

  void SetBwMode(BlackWhiteMode value);

  void SetXfrm(const std::shared_ptr<CTransform2D>& transform);
  std::shared_ptr<CTransform2D> FindXfrm() const;
  std::shared_ptr<CTransform2D> AddXfrm();

  std::shared_ptr<CCustomGeometry2D> AddCustGeom();
  std::shared_ptr<CCustomGeometry2D> FindCustGeom() const;
  // "a:prstGeom" (get-or-add) with "prst"; an existing one keeps its place.
  void SetPrstGeom(ShapeType value);
  // The "a:avLst" inside "a:prstGeom" (get-or-add).
  void SetPrstGeomAvLst(const std::shared_ptr<CGeomGuideList>& guides);
  std::shared_ptr<CGeomGuideList> FindPrstGeomAvLst() const;
  std::shared_ptr<CGeomGuideList> AddPrstGeomAvLst();

  void AddNoFill();
  void SetSolidFill(const std::shared_ptr<CColorChoice>& fill);
  std::shared_ptr<CColorChoice> FindSolidFill() const;
  std::shared_ptr<CColorChoice> AddSolidFill();
  // The picture fill "a:blipFill".
  void SetBlipFill(const std::shared_ptr<CBlipFillProperties>& fill);
  std::shared_ptr<CBlipFillProperties> FindBlipFill() const;
  std::shared_ptr<CBlipFillProperties> AddBlipFill();

  void SetLn(const std::shared_ptr<COutlineProperties>& outline);
  std::shared_ptr<COutlineProperties> FindLn() const;
  std::shared_ptr<COutlineProperties> AddLn();
  // The properties of a freeform shape, in schema order: a transform, a
  // custom geometry with its empty lists, rectangle "b" "l" "r" "t" and an
  // empty path list, a solid fill and an outline with a solid fill and a
  // preset dash. Answers the geometry (null when it could not be made).
  std::shared_ptr<CCustomGeometry2D> AddFreeformProperties();
  // The style of those properties from the layout's codes: cap 0 round,
  // 2 flat, others square; dash 0 solid, 1 dash, 2 dot, 3 dash-dot, 4
  // dash-dot-dot, others solid; the colours of the fill and the outline.
  void SetFreeformLineCap(int32_t cap);
  void SetFreeformDashStyle(int32_t style);
  void SetFreeformFillColor(uint8_t red, uint8_t green, uint8_t blue);
  void SetFreeformLineColor(uint8_t red, uint8_t green, uint8_t blue);
  // The fill colour's alpha (100000 opaque); a fill without colour becomes
  // no fill when `transparent`, since an empty solid fill is drawn in the
  // default colour.
  void SetFreeformFillAlpha(uint32_t alpha, bool transparent);

  void SetEffectLst(const std::shared_ptr<CEffectList>& effects);
  std::shared_ptr<CEffectList> FindEffectLst() const;
  std::shared_ptr<CEffectList> AddEffectLst();
  void SetEffectDag(const std::shared_ptr<CEffectList>& effects);
  std::shared_ptr<CEffectList> FindEffectDag() const;
  std::shared_ptr<CEffectList> AddEffectDag();

  void SetExtLst(const std::shared_ptr<COfficeArtExtensionList>& extensions);
  std::shared_ptr<COfficeArtExtensionList> FindExtLst() const;
  std::shared_ptr<COfficeArtExtensionList> AddExtLst();
};

}  // namespace dml
