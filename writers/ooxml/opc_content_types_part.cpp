/*
 * Keeps the list that tells a reader of the package which content type each part has. The
 * constructor attaches the `Types` root with two defaults; the package then adds an entry for each
 * part it registers. The named override methods differ only in their content type constant and
 * share AddOverride.
 */
#include "writers/ooxml/opc_content_types_part.h"

#include <rapidxml/rapidxml.hpp>

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/xml_text.h"

COpcContentTypesPart::COpcContentTypesPart() : COpcPart(L"/", L"[Content_Types].xml") {
  CXmlDocument* document = GetDocument();
  root_ = std::make_shared<CXmlNode>(CXmlNode::NewElementCopy(document, "Types"));
  root_->SetAttributeString("xmlns", ooxml::ns::kContentTypes);
  document->GetNode()->append_node(root_->GetNode());
  // These two cover parts by extension alone; for a part that also has an Override, the Override
  // takes precedence.
  AddDefault("rels", ooxml::content_type::kRelationships);
  AddDefault("xml", ooxml::content_type::kXml);
}

void COpcContentTypesPart::AddDefault(std::string_view extension, std::string_view contentType) {
  if (!root_) return;
  // AddChild is called without the replacing flag that the property parts pass, because many
  // entries share one element name.
  CXmlNode entry(GetDocument(), root_->AddChild("Default"));
  entry.SetAttributeString("Extension", extension);
  entry.SetAttributeString("ContentType", contentType);
}

void COpcContentTypesPart::AddOverride(std::string_view partName, std::string_view contentType) {
  if (!root_) return;
  CXmlNode entry(GetDocument(), root_->AddChild("Override"));
  entry.SetAttributeString("PartName", partName);
  entry.SetAttributeString("ContentType", contentType);
}

void COpcContentTypesPart::AddCorePropertiesOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kCoreProperties);
}

void COpcContentTypesPart::AddExtendedPropertiesOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kExtendedProperties);
}

void COpcContentTypesPart::AddThemeOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kTheme);
}

void COpcContentTypesPart::AddDrsShapeOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kDrsShape);
}

void COpcContentTypesPart::AddDrsDownRevOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ooxml::content_type::kDrsDownRev);
}

// The defaults stay, so overrides can be added again without rebuilding the root.
void COpcContentTypesPart::RemoveOverrides() {
  if (root_) root_->RemoveChildren("Override");
}
