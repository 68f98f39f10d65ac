/*
 * Builds the XML tree of the core properties under one root that declares all the namespace
 * prefixes in use. Text properties go through SetText, which converts the wide string and replaces
 * the child; dates go through SetDate, which adds a type attribute to the child SetText has made.
 * The revision is the one number and is added directly.
 */
#include "writers/ooxml/opc_core_properties_part.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/number_text.h"
#include "writers/ooxml/xml_text.h"

COpcCorePropertiesPart::COpcCorePropertiesPart() : COpcPart(L"/docProps/", L"core.xml") {
  CXmlDocument* document = GetDocument();
  root_ = std::make_shared<CXmlNode>(CXmlNode::NewElementCopy(document, "cp:coreProperties"));
  // The setters write prefixed names such as dc:title as plain strings, so a prefix missing here
  // would leave the XML not well-formed with respect to namespaces.
  root_->SetAttributeString("xmlns:cp", ooxml::ns::kCoreProperties);
  root_->SetAttributeString("xmlns:dc", ooxml::ns::kDc);
  root_->SetAttributeString("xmlns:dcterms", ooxml::ns::kDcTerms);
  root_->SetAttributeString("xmlns:dcmitype", ooxml::ns::kDcmiType);
  root_->SetAttributeString("xmlns:xsi", ooxml::ns::kXsi);
  document->GetNode()->append_node(root_->GetNode());
}

// Returns the child it has written so that SetDate can go on to mark it; null when there is no
// root.
XmlNodeRecord* COpcCorePropertiesPart::SetText(const char* element, const std::wstring& value) {
  if (!root_) return nullptr;
  return root_->AddChildWithValue(element, WideToXmlUtf8(value), true);
}

void COpcCorePropertiesPart::SetDate(const char* element, const std::wstring& value) {
  // The attribute's value is itself a prefixed name, so it needs `dcterms` declared on the root as
  // well as `xsi`. Created and modified get this mark; SetLastPrinted writes plain text without
  // it.
  CXmlNode(GetDocument(), SetText(element, value)).SetAttributeString("xsi:type", "dcterms:W3CDTF");
}

void COpcCorePropertiesPart::SetCategory(const std::wstring& v) { SetText("cp:category", v); }
void COpcCorePropertiesPart::SetContentStatus(const std::wstring& v) {
  SetText("cp:contentStatus", v);
}
void COpcCorePropertiesPart::SetContentType(const std::wstring& v) { SetText("cp:contentType", v); }
void COpcCorePropertiesPart::SetCreated(const std::wstring& v) { SetDate("dcterms:created", v); }
void COpcCorePropertiesPart::SetCreator(const std::wstring& v) { SetText("dc:creator", v); }
void COpcCorePropertiesPart::SetDescription(const std::wstring& v) { SetText("dc:description", v); }
void COpcCorePropertiesPart::SetIdentifier(const std::wstring& v) { SetText("dc:identifier", v); }
void COpcCorePropertiesPart::SetKeywords(const std::wstring& v) { SetText("cp:keywords", v); }
void COpcCorePropertiesPart::SetLanguage(const std::wstring& v) { SetText("dc:language", v); }
void COpcCorePropertiesPart::SetLastModifiedBy(const std::wstring& v) {
  SetText("cp:lastModifiedBy", v);
}
void COpcCorePropertiesPart::SetLastPrinted(const std::wstring& v) { SetText("cp:lastPrinted", v); }
void COpcCorePropertiesPart::SetModified(const std::wstring& v) { SetDate("dcterms:modified", v); }
void COpcCorePropertiesPart::SetRevision(int32_t value) {
  if (root_) root_->AddChildWithValue("cp:revision", Int64ToString(value), true);
}
void COpcCorePropertiesPart::SetSubject(const std::wstring& v) { SetText("dc:subject", v); }
void COpcCorePropertiesPart::SetTitle(const std::wstring& v) { SetText("dc:title", v); }
void COpcCorePropertiesPart::SetVersion(const std::wstring& v) { SetText("cp:version", v); }
