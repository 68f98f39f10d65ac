#pragma once

// The content of a slide, slide layout or slide master: the common slide
// data with its background and shape tree, the colour mapping and its
// override, the shapes, pictures, groups, graphic frames and connectors of
// the shape tree, and the PresentationML extension list. Children are
// appended in call order; callers keep the schema order (non-visual
// properties first).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {
class CBlipFillProperties;
class CColorChoice;
class CEnumValue;
class CGraphicalObject;
class CShapeProperties;
class CShapeStyle;
class CTextBody;
class CTransform2D;
}  // namespace dml

namespace pml {

class CBackgroundProperties;
class CBackgroundStyleReference;
class CColorMapping;
class CConnector;
class CConnectorNonVisual;
class CExtension;
class CExtensionList;
class CGraphicalObjectFrame;
class CGraphicalObjectFrameNonVisual;
class CGroupShape;
class CGroupShapeNonVisualProperties;
class CGroupShapeProperties;
class CPicture;
class CPictureNonVisual;
class CShape;
class CShapeNonVisual;

// "p:cSld". The shape-tree accessors work inside "p:spTree" (the first one,
// else a new one appended); a background, added first, stands before it.
class CCommonSlideData : public CXmlNode {
 public:
  CCommonSlideData(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetName(std::wstring_view value);
  // "p:bgPr" / "p:bgRef" inside "p:bg" (get-or-add); the reference carries
  // the style index "idx".
  std::shared_ptr<CBackgroundProperties> AddBgPr();
  std::shared_ptr<CBackgroundStyleReference> AddBgRef(uint64_t styleIndex);
  std::shared_ptr<CGroupShapeNonVisualProperties> AddNvGrpSpPr();
  std::shared_ptr<CGroupShapeProperties> AddGrpSpPr();
  // Further shape-tree elements, in drawing order.
  std::shared_ptr<CShape> AddSp();
  std::shared_ptr<CGroupShape> AddGrpSp();
  std::shared_ptr<CGraphicalObjectFrame> AddGraphicFrame();
  std::shared_ptr<CPicture> AddPic();
  std::shared_ptr<CConnector> AddCxnSp();
  std::shared_ptr<CExtensionList> AddExtLst();
};

// "p:bgPr".
class CBackgroundProperties : public CXmlNode {
 public:
  CBackgroundProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}

  std::shared_ptr<dml::CColorChoice> AddSolidFill();
};

// "p:bgRef": a background from the theme's style matrix.
class CBackgroundStyleReference : public CXmlNode {
 public:
  CBackgroundStyleReference(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  CBackgroundStyleReference(CXmlDocument* document, XmlNodeRecord* node, uint64_t styleIndex);

  std::shared_ptr<dml::CEnumValue> AddSchemeClr();
};

// "p:clrMap", "a:overrideClrMapping": the theme colour behind each role.
class CColorMapping : public CXmlNode {
 public:
  CColorMapping(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetAccent1(dml::ColorSchemeIndex value);
  void SetAccent2(dml::ColorSchemeIndex value);
  void SetAccent3(dml::ColorSchemeIndex value);
  void SetAccent4(dml::ColorSchemeIndex value);
  void SetAccent5(dml::ColorSchemeIndex value);
  void SetAccent6(dml::ColorSchemeIndex value);
  void SetBg1(dml::ColorSchemeIndex value);
  void SetBg2(dml::ColorSchemeIndex value);
  void SetFolHlink(dml::ColorSchemeIndex value);
  void SetHlink(dml::ColorSchemeIndex value);
  void SetTx1(dml::ColorSchemeIndex value);
  void SetTx2(dml::ColorSchemeIndex value);
};

// "p:clrMapOvr".
class CColorMappingOverride : public CXmlNode {
 public:
  CColorMappingOverride(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CColorMappingOverride(CXmlDocument* document);

  void SetMasterClrMapping(bool present);
  std::shared_ptr<CColorMapping> AddOverrideClrMapping();
};

// "p:sp". Schema order: nvSpPr, spPr, style, txBody.
class CShape : public CXmlNode {
 public:
  CShape(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CShape(CXmlDocument* document);

  std::shared_ptr<CShapeNonVisual> AddNvSpPr();
  std::shared_ptr<dml::CShapeProperties> AddSpPr();
  std::shared_ptr<dml::CShapeProperties> GetOrAddSpPr();
  std::shared_ptr<dml::CTextBody> AddTxBody();
  std::shared_ptr<dml::CTextBody> GetOrAddTxBody();
  std::shared_ptr<dml::CShapeStyle> AddStyle();
};

// "p:pic". Schema order: nvPicPr, blipFill, spPr, style.
class CPicture : public CXmlNode {
 public:
  CPicture(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CPicture(CXmlDocument* document);

  std::shared_ptr<dml::CBlipFillProperties> AddBlipFill();
  std::shared_ptr<dml::CBlipFillProperties> GetOrAddBlipFill();
  std::shared_ptr<CPictureNonVisual> AddNvPicPr();
  std::shared_ptr<dml::CShapeProperties> AddSpPr();
  std::shared_ptr<dml::CShapeProperties> GetOrAddSpPr();
  std::shared_ptr<dml::CShapeStyle> AddStyle();
};

// "p:grpSp". Schema order: nvGrpSpPr, grpSpPr, then the shapes.
class CGroupShape : public CXmlNode {
 public:
  CGroupShape(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CGroupShape(CXmlDocument* document);

  std::shared_ptr<CGroupShapeProperties> AddGrpSpPr();
  std::shared_ptr<CGroupShapeNonVisualProperties> AddNvGrpSpPr();
  // Further members of the group.
  std::shared_ptr<CPicture> AddPic();
  std::shared_ptr<CShape> AddSp();
};

// "p:grpSpPr": the group's transform with its child space.
class CGroupShapeProperties : public CXmlNode {
 public:
  CGroupShapeProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CGroupShapeProperties(CXmlDocument* document);

  void SetBwMode(std::string_view value);
  std::shared_ptr<dml::CTransform2D> AddXfrm();
};

// "p:graphicFrame". Schema order: nvGraphicFramePr, xfrm, graphic.
class CGraphicalObjectFrame : public CXmlNode {
 public:
  CGraphicalObjectFrame(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CGraphicalObjectFrame(CXmlDocument* document);

  // A further "a:graphic".
  std::shared_ptr<dml::CGraphicalObject> AddGraphic();
  std::shared_ptr<dml::CGraphicalObject> FindGraphic() const;
  std::shared_ptr<CGraphicalObjectFrameNonVisual> AddNvGraphicFramePr();
  // "p:xfrm".
  std::shared_ptr<dml::CTransform2D> AddXfrm();
  std::shared_ptr<dml::CTransform2D> FindXfrm() const;
};

// "p:cxnSp". Schema order: nvCxnSpPr, spPr, style, extLst.
class CConnector : public CXmlNode {
 public:
  CConnector(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CConnector(CXmlDocument* document);

  std::shared_ptr<CExtensionList> AddExtLst();
  std::shared_ptr<CConnectorNonVisual> AddNvCxnSpPr();
  std::shared_ptr<dml::CShapeProperties> AddSpPr();
  std::shared_ptr<dml::CShapeStyle> AddStyle();
};

// "p:extLst": "p:ext" children in call order.
class CExtensionList : public CXmlNode {
 public:
  CExtensionList(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CExtensionList(CXmlDocument* document);

  // "1" or "0".
  void SetMod(bool value);
  // Appends a detached extension after the existing ones.
  void SetExt(const std::shared_ptr<CExtension>& extension);
  // Removes every "p:ext", then appends the listed extensions in order.
  void SetExts(const std::vector<std::shared_ptr<CExtension>>& extensions);
  std::vector<std::shared_ptr<CExtension>> GetExts() const;
  // A further "p:ext".
  std::shared_ptr<CExtension> AddExt();
};

// "p:ext": one extension, named by its "uri"; its content is added through
// the plain node operations.
class CExtension : public CXmlNode {
 public:
  CExtension(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CExtension(CXmlDocument* document);

  void SetUri(std::string_view value);
};

}  // namespace pml
