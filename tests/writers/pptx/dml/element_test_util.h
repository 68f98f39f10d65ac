#pragma once

// Small helpers of the element-model tests: a document with a root
// element, and compact views of what an element holds.

#include <memory>
#include <string>
#include <string_view>

#include "writers/ooxml/xml_document.h"
#include "writers/ooxml/xml_node.h"

namespace vantrel::testing {

// A document whose only top-level node is an element of that name.
struct ElementFixture {
  explicit ElementFixture(std::string_view rootName = "root");
  CXmlDocument document;
  CXmlNode root;
};

// The names of the element children of `node`, separated by spaces.
std::string ChildNames(const XmlNodeRecord* node);
std::string ChildNames(const CXmlNode& node);
template <class T>
std::string ChildNames(const std::shared_ptr<T>& node) {
  return node ? ChildNames(*node) : "(null)";
}

// The attributes of `node` as name="value" pairs separated by spaces.
std::string Attributes(const XmlNodeRecord* node);
std::string Attributes(const CXmlNode& node);
template <class T>
std::string Attributes(const std::shared_ptr<T>& node) {
  return node ? Attributes(*node) : "(null)";
}

// The element's own value (its text content).
std::string ValueOf(const XmlNodeRecord* node);

// The printed form of an element.
std::string Printed(const CXmlNode& node);

// The first child of that name, or null.
XmlNodeRecord* Child(const CXmlNode& node, std::string_view name);

}  // namespace vantrel::testing
