/*
 * Declares the XML namespaces on a part's root element, with one fixed set for each of two
 * families of parts. A prefix has to be declared here before any element or attribute below the
 * root may use it.
 */
#include "writers/docx/wml/part_namespaces.h"

#include "writers/ooxml/namespace_uris.h"

namespace wml {

void WritePartNamespaces(CXmlNode& root) {
  root.SetAttributeString("xmlns:mc", ooxml::ns::kMc);
  root.SetAttributeString("xmlns:r", ooxml::ns::kR);
  root.SetAttributeString("xmlns:w", ooxml::ns::kW);
  root.SetAttributeString("xmlns:w14", ooxml::ns::kW14);
  root.SetAttributeString("xmlns:w15", ooxml::ns::kW15);
  root.SetAttributeString("xmlns:w16cid", ooxml::ns::kW16cid);
  root.SetAttributeString("xmlns:w16se", ooxml::ns::kW16se);
  // Each prefix listed must also be declared above, or a consumer rejects the part. Keep the two
  // lists in step when adding an extension namespace.
  root.SetAttributeString("mc:Ignorable", "w14 w15 w16se w16cid");
}

void WriteStoryPartNamespaces(CXmlNode& root, std::string_view compatibilityName) {
  // The URI is the same whichever name is given; just the prefix changes, and compatibility markup
  // in the part has to use that prefix.
  root.SetAttributeString(compatibilityName, ooxml::ns::kMc);
  root.SetAttributeString("xmlns:o", ooxml::ns::kO);
  root.SetAttributeString("xmlns:r", ooxml::ns::kR);
  root.SetAttributeString("xmlns:m", ooxml::ns::kM);
  root.SetAttributeString("xmlns:v", ooxml::ns::kV);
  root.SetAttributeString("xmlns:wp", ooxml::ns::kWp);
  root.SetAttributeString("xmlns:w10", ooxml::ns::kW10);
  root.SetAttributeString("xmlns:w", ooxml::ns::kW);
  root.SetAttributeString("xmlns:wne", ooxml::ns::kWne);
}

}  // namespace wml
