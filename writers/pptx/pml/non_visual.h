#pragma once

// The non-visual properties blocks of PresentationML shape-tree elements:
// the object's identity ("p:cNvPr"), its kind-specific flags and locks,
// and its application properties ("p:nvPr") with an optional placeholder.
// The three children of a block are appended in call order; callers add
// "p:cNvPr", then the kind-specific child, then "p:nvPr".

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/pml/enums.h"

namespace dml {
class CLocking;
class CNonVisualDrawingProps;
class CNonVisualPictureProperties;
class COfficeArtExtensionList;
}  // namespace dml

namespace pml {

class CApplicationNonVisualDrawingProps;
class CExtensionList;
class CGroupShapeNonVisual;
class CNonVisualConnectorProperties;
class CNonVisualDrawingShapeProps;
class CNonVisualGraphicFrameProperties;
class CPlaceholder;

// "p:nvSpPr" of a shape.
class CShapeNonVisual : public CXmlNode {
 public:
  CShapeNonVisual(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CShapeNonVisual(CXmlDocument* document);

  std::shared_ptr<dml::CNonVisualDrawingProps> AddCNvPr();
  std::shared_ptr<CNonVisualDrawingShapeProps> AddCNvSpPr();
  std::shared_ptr<CApplicationNonVisualDrawingProps> AddNvPr();
};

// "p:nvPicPr" of a picture.
class CPictureNonVisual : public CXmlNode {
 public:
  CPictureNonVisual(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CPictureNonVisual(CXmlDocument* document);

  std::shared_ptr<dml::CNonVisualDrawingProps> AddCNvPr();
  std::shared_ptr<dml::CNonVisualPictureProperties> AddCNvPicPr();
  std::shared_ptr<CApplicationNonVisualDrawingProps> AddNvPr();
};

// "p:nvGrpSpPr" of a group or shape tree.
class CGroupShapeNonVisualProperties : public CXmlNode {
 public:
  CGroupShapeNonVisualProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CGroupShapeNonVisualProperties(CXmlDocument* document);

  std::shared_ptr<dml::CNonVisualDrawingProps> AddCNvPr();
  std::shared_ptr<CGroupShapeNonVisual> AddCNvGrpSpPr();
  std::shared_ptr<CApplicationNonVisualDrawingProps> AddNvPr();
};

// "p:nvGraphicFramePr" of a graphic frame.
class CGraphicalObjectFrameNonVisual : public CXmlNode {
 public:
  CGraphicalObjectFrameNonVisual(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CGraphicalObjectFrameNonVisual(CXmlDocument* document);

  std::shared_ptr<CNonVisualGraphicFrameProperties> AddCNvGraphicFramePr();
  std::shared_ptr<dml::CNonVisualDrawingProps> AddCNvPr();
  std::shared_ptr<CApplicationNonVisualDrawingProps> AddNvPr();
};

// "p:nvCxnSpPr" of a connector.
class CConnectorNonVisual : public CXmlNode {
 public:
  CConnectorNonVisual(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CConnectorNonVisual(CXmlDocument* document);

  std::shared_ptr<CNonVisualConnectorProperties> AddCNvCxnSpPr();
  std::shared_ptr<dml::CNonVisualDrawingProps> AddCNvPr();
  std::shared_ptr<CApplicationNonVisualDrawingProps> AddNvPr();
};

// "p:cNvSpPr": the text-box flag (SetTxBox) and the shape locks.
class CNonVisualDrawingShapeProps : public dml::CNonVisualDrawingShapeProps {
 public:
  CNonVisualDrawingShapeProps(CXmlDocument* document, XmlNodeRecord* node)
      : dml::CNonVisualDrawingShapeProps(document, node) {}
  explicit CNonVisualDrawingShapeProps(CXmlDocument* document);

  std::shared_ptr<dml::CLocking> AddSpLocks();
};

// "p:cNvCxnSpPr": connector locks and the connected shapes. Schema order:
// locks, start connection, end connection, extension list.
class CNonVisualConnectorProperties : public CXmlNode {
 public:
  CNonVisualConnectorProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CNonVisualConnectorProperties(CXmlDocument* document);

  std::shared_ptr<dml::CLocking> AddCxnSpLocks();
  // "id" and "idx" of "a:endCxn" / "a:stCxn" (get-or-add).
  void SetEndCxnId(uint64_t value);
  void SetEndCxnIdx(uint64_t value);
  std::shared_ptr<dml::COfficeArtExtensionList> AddExtLst();
  void SetStCxnId(uint64_t value);
  void SetStCxnIdx(uint64_t value);
};

// "p:nvPr": application properties. Schema order: placeholder, then the
// extension list.
class CApplicationNonVisualDrawingProps : public CXmlNode {
 public:
  CApplicationNonVisualDrawingProps(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CApplicationNonVisualDrawingProps(CXmlDocument* document);

  // "1" or "0".
  void SetIsPhoto(bool value);
  void SetUserDrawn(bool value);
  std::shared_ptr<CExtensionList> AddExtLst();
  std::shared_ptr<CPlaceholder> AddPh();
};

// "p:ph": a placeholder reference.
class CPlaceholder : public CXmlNode {
 public:
  CPlaceholder(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CPlaceholder(CXmlDocument* document);

  void SetType(PlaceholderType value);
  void SetSz(PlaceholderSize value);
  void SetIdx(uint64_t value);
};

// "p:cNvGraphicFramePr": the graphic frame locks.
class CNonVisualGraphicFrameProperties : public CXmlNode {
 public:
  CNonVisualGraphicFrameProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CNonVisualGraphicFrameProperties(CXmlDocument* document);

  // "a:graphicFrameLocks".
  std::shared_ptr<dml::CLocking> AddGraphicFrameLocks();
};

// "p:nvGrpSpPr" (and the "p:cNvGrpSpPr" a group's non-visual block hands
// out): the children of the non-visual block of a group, made on first use.
class CGroupShapeNonVisual : public CXmlNode {
 public:
  CGroupShapeNonVisual(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CGroupShapeNonVisual(CXmlDocument* document);

  // "p:cNvPr" (get-or-add) with "id" and "name".
  void SetCNvPr(int32_t id, std::wstring_view name);
  std::shared_ptr<CXmlNode> AddCNvPr();
  std::shared_ptr<CXmlNode> AddCNvGrpSpPr();
  std::shared_ptr<CXmlNode> AddNvPr();
  // AddCNvPr, AddCNvGrpSpPr and AddNvPr in that order.
  void AddDefaultChildren();
  // "noGrp" of the group locks "a:grpSpLocks" in "p:cNvGrpSpPr" (each made
  // when missing; on a wrapped "p:cNvGrpSpPr" the locks go directly in it).
  void SetNoGrp(bool value);
};

}  // namespace pml
