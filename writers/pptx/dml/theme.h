#pragma once

// The theme root ("a:theme") of a theme part and its theme elements.

#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace dml {

class CBaseStyles;
class CColorScheme;
class COfficeArtExtensionList;

// "a:theme". Every constructor declares "xmlns:a" on the element (again
// when it is wrapped again).
class COfficeStyleSheet : public CXmlNode {
 public:
  COfficeStyleSheet(CXmlDocument* document, XmlNodeRecord* node);
  explicit COfficeStyleSheet(CXmlDocument* document);

  void SetName(std::wstring_view value);
  void SetExtLst(const std::shared_ptr<COfficeArtExtensionList>& extensions);
  std::shared_ptr<COfficeArtExtensionList> FindExtLst() const;
  std::shared_ptr<COfficeArtExtensionList> AddExtLst();
  std::shared_ptr<CBaseStyles> AddThemeElements();
  std::shared_ptr<CBaseStyles> FindThemeElements() const;
};

// "a:themeElements".
class CBaseStyles : public CXmlNode {
 public:
  CBaseStyles(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CBaseStyles(CXmlDocument* document);

  std::shared_ptr<CColorScheme> AddClrScheme();
  std::shared_ptr<CColorScheme> FindClrScheme() const;
};

}  // namespace dml
