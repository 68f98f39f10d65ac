#pragma once

// Shape styles with their style-matrix references, and the table style
// list of a presentation's table-styles part.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CEnumValue;
class CStyleMatrixReference;

// "xdr:style", "p:style", "wps:style": the four style references, appended
// in call order (line, fill, effect, font is the schema order).
class CShapeStyle : public CXmlNode {
 public:
  CShapeStyle(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CShapeStyle(CXmlDocument* document);

  void SetEffectRef(const std::shared_ptr<CStyleMatrixReference>& reference);
  std::shared_ptr<CStyleMatrixReference> FindEffectRef() const;
  void SetFillRef(const std::shared_ptr<CStyleMatrixReference>& reference);
  std::shared_ptr<CStyleMatrixReference> FindFillRef() const;
  void SetFontRef(const std::shared_ptr<CStyleMatrixReference>& reference);
  std::shared_ptr<CStyleMatrixReference> FindFontRef() const;
  void SetLnRef(const std::shared_ptr<CStyleMatrixReference>& reference);
  std::shared_ptr<CStyleMatrixReference> FindLnRef() const;
  std::shared_ptr<CStyleMatrixReference> AddEffectRef();
  std::shared_ptr<CStyleMatrixReference> AddFillRef();
  std::shared_ptr<CStyleMatrixReference> AddFontRef();
  std::shared_ptr<CStyleMatrixReference> AddLnRef();
};

// "a:lnRef", "a:fillRef", "a:effectRef", "a:fontRef". Both index setters
// write "idx"; the last call wins.
class CStyleMatrixReference : public CXmlNode {
 public:
  CStyleMatrixReference(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  CStyleMatrixReference(CXmlDocument* document, std::string_view elementName);

  // The style-matrix index of a line, fill or effect reference.
  void SetIdx(uint64_t value);
  // The font collection of a font reference.
  void SetFontIdx(FontCollectionIndex value);
  void SetSchemeClr(const std::shared_ptr<CEnumValue>& color);
  std::shared_ptr<CEnumValue> FindSchemeClr() const;
  std::shared_ptr<CEnumValue> AddSchemeClr();
};

// "a:tblStyleLst": the root of the table-styles part, made bare (its part
// declares the namespace).
class CTableStyleList : public CXmlNode {
 public:
  CTableStyleList(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CTableStyleList(CXmlDocument* document);

  // The identifier of the default table style (a GUID in braces).
  void SetDef(std::string_view value);
};

}  // namespace dml
