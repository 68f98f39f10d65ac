/*
 * Writes the namespace declarations on the w:settings root, from both constructors, so a root is
 * ready for prefixed children as soon as it exists.
 */
#include "writers/docx/wml/settings.h"

#include "writers/ooxml/namespace_uris.h"

namespace wml {

CSettings::CSettings(CXmlDocument* document, XmlNodeRecord* node) : CElement(document, node) {
  SetNamespaces();
}

CSettings::CSettings(CXmlDocument* document) : CElement(document, "w:settings") { SetNamespaces(); }

void CSettings::SetNamespaces() {
  SetAttributeString("xmlns:mc", ooxml::ns::kMc);
  SetAttributeString("xmlns:o", ooxml::ns::kO);
  SetAttributeString("xmlns:r", ooxml::ns::kR);
  SetAttributeString("xmlns:m", ooxml::ns::kM);
  SetAttributeString("xmlns:v", ooxml::ns::kV);
  SetAttributeString("xmlns:w10", ooxml::ns::kW10);
  SetAttributeString("xmlns:w", ooxml::ns::kW);
  SetAttributeString("xmlns:w14", ooxml::ns::kW14);
  SetAttributeString("xmlns:w15", ooxml::ns::kW15);
  SetAttributeString("xmlns:w16cid", ooxml::ns::kW16cid);
  SetAttributeString("xmlns:w16se", ooxml::ns::kW16se);
  SetAttributeString("xmlns:sl", ooxml::ns::kSchemaLibrary);
  // Every prefix listed here must be declared on the root, as the lines above do; a listed but
  // undeclared prefix makes the part invalid for a consumer of markup compatibility.
  SetAttributeString("mc:Ignorable", "w14 w15 w16se w16cid");
}

}  // namespace wml
