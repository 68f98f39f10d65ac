#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "writers/ooxml/opc_part.h"
#include "writers/ooxml/xml_node.h"

// docProps/core.xml: the core document properties. Each setter writes one
// child of the root, replacing an earlier child of that name, so the last
// value set stands after the elements set before it. Dates are written as
// given (W3CDTF texts such as 2017-09-30T08:42:00Z).
class COpcCorePropertiesPart : public COpcPart {
 public:
  COpcCorePropertiesPart();

  void SetCategory(const std::wstring& value);
  void SetContentStatus(const std::wstring& value);
  void SetContentType(const std::wstring& value);
  void SetCreated(const std::wstring& value);
  void SetCreator(const std::wstring& value);
  void SetDescription(const std::wstring& value);
  void SetIdentifier(const std::wstring& value);
  void SetKeywords(const std::wstring& value);
  void SetLanguage(const std::wstring& value);
  void SetLastModifiedBy(const std::wstring& value);
  void SetLastPrinted(const std::wstring& value);
  void SetModified(const std::wstring& value);
  void SetRevision(int32_t value);
  void SetSubject(const std::wstring& value);
  void SetTitle(const std::wstring& value);
  void SetVersion(const std::wstring& value);

  std::shared_ptr<CXmlNode> GetRoot() const { return root_; }

 private:
  XmlNodeRecord* SetText(const char* element, const std::wstring& value);
  void SetDate(const char* element, const std::wstring& value);

  std::shared_ptr<CXmlNode> root_;
};
