#pragma once

// The graphic object ("a:graphic") that carries a picture, a word-processing
// shape or a table inside its "a:graphicData", and the lock flags of shapes,
// pictures, graphic frames and connectors.

#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace dml {

class CPicture;
class CTable;

// "a:graphic". Every constructor declares "xmlns:a" on the element, so a
// wrapped element always declares the prefix once, as its last attribute.
// Every accessor reaches "a:graphicData" through get-or-add.
class CGraphicalObject : public CXmlNode {
 public:
  CGraphicalObject(CXmlDocument* document, XmlNodeRecord* node);
  explicit CGraphicalObject(CXmlDocument* document);

  std::shared_ptr<CXmlNode> GetOrAddGraphicData();
  // Appends a detached element to "a:graphicData" after removing the
  // children bearing its name.
  void SetGraphicDataContent(const std::shared_ptr<CXmlNode>& content);
  // Each sets "uri" of "a:graphicData" to the content's namespace, then adds
  // the content (unique).
  std::shared_ptr<CPicture> AddPic();
  // The word-processing shape "wps:wsp", handed out as a plain handle (its
  // class lives with the WordprocessingML model).
  std::shared_ptr<CXmlNode> AddWsp();
  std::shared_ptr<CTable> AddTable();
  std::shared_ptr<CTable> FindTable();
};

// "a:spLocks", "a:picLocks", "a:graphicFrameLocks", "a:cxnSpLocks" and the
// like: lock flags, "1" or "0".
class CLocking : public CXmlNode {
 public:
  CLocking(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CLocking(CXmlDocument* document, std::string_view elementName);

  void SetNoAdjustHandles(bool value);
  void SetNoChangeArrowheads(bool value);
  void SetNoChangeAspect(bool value);
  void SetNoChangeShapeType(bool value);
  void SetNoCrop(bool value);
  void SetNoEditPoints(bool value);
  void SetNoGrp(bool value);
  void SetNoMove(bool value);
  void SetNoResize(bool value);
  void SetNoRot(bool value);
  void SetNoSelect(bool value);
  void SetNoTextEdit(bool value);
};

}  // namespace dml
