#pragma once

// The accessor kinds that every DrawingML and PresentationML element class
// is built from. An element class is a CXmlNode handle on one element; its
// accessors hand children out as shared pointers to wrapper objects (one
// allocation with the reference count), or null when the parent handle has
// no node or document, or when the child is missing.
//
// Plain adds are unique: every child of that name is removed first, then the
// new one is appended. Ordered adds carry a schema-order key and go before
// the first sibling with a greater key. Handing in a detached element (the
// Set accessors) appends or places it; a null pointer, or an element of
// another document, changes nothing.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "writers/ooxml/xml_node.h"

namespace dml::access {

// A wrapper of class T on `node` (more constructor arguments after the
// node, for value constructors); null for a null node.
template <class T, class... Values>
std::shared_ptr<T> Wrap(CXmlDocument* document, XmlNodeRecord* node, Values&&... values) {
  if (!node) return nullptr;
  return std::make_shared<T>(document, node, std::forward<Values>(values)...);
}

// A new child of that name, after removing the earlier ones.
template <class T = CXmlNode>
std::shared_ptr<T> Add(CXmlNode& parent, std::string_view name) {
  return Wrap<T>(parent.GetDocument(), parent.AddChild(name, true));
}

// A further child of that name, appended after the earlier ones.
template <class T = CXmlNode>
std::shared_ptr<T> Append(CXmlNode& parent, std::string_view name) {
  return Wrap<T>(parent.GetDocument(), parent.AddChild(name, false));
}

// A new child of that name placed by order key, after removing the earlier
// ones.
template <class T = CXmlNode>
std::shared_ptr<T> AddOrdered(CXmlNode& parent, std::string_view name, uint16_t key) {
  return Wrap<T>(parent.GetDocument(), parent.AddChildOrdered(name, true, key));
}

// The first child of that name, else a new one.
template <class T = CXmlNode>
std::shared_ptr<T> GetOrAdd(CXmlNode& parent, std::string_view name) {
  return Wrap<T>(parent.GetDocument(), parent.GetOrAddChild(name));
}

// The first child of that name, else a new one placed by order key.
template <class T = CXmlNode>
std::shared_ptr<T> GetOrAddOrdered(CXmlNode& parent, std::string_view name, uint16_t key) {
  return Wrap<T>(parent.GetDocument(), parent.GetOrAddChildOrdered(name, key));
}

// The first child of that name; null when there is none.
template <class T = CXmlNode>
std::shared_ptr<T> Find(const CXmlNode& parent, std::string_view name) {
  return Wrap<T>(parent.GetDocument(), parent.FindChild(name));
}

// Wrappers of every child of that name, in document order.
template <class T>
std::vector<std::shared_ptr<T>> List(const CXmlNode& parent, std::string_view name) {
  std::vector<std::shared_ptr<T>> list;
  for (XmlNodeRecord* child : parent.GetChildren(name)) {
    list.push_back(Wrap<T>(parent.GetDocument(), child));
  }
  return list;
}

// Plain handles for compound accessors, which set one attribute on an
// intermediate child and hand nothing out.
CXmlNode GetOrAddHandle(CXmlNode& parent, std::string_view name);
CXmlNode GetOrAddOrderedHandle(CXmlNode& parent, std::string_view name, uint16_t key);
CXmlNode FindHandle(const CXmlNode& parent, std::string_view name);

// Appends a detached element made on the same document; with `unique` the
// children bearing its name go first.
void Attach(CXmlNode& parent, const std::shared_ptr<CXmlNode>& child, bool unique);
// Places a detached element of the same document by order key, after
// removing the children bearing its name.
void AttachOrdered(CXmlNode& parent, const std::shared_ptr<CXmlNode>& child, uint16_t key);

// A flag child: true replaces every child of that name by one new empty
// child, false removes them all.
void SetFlagChild(CXmlNode& parent, std::string_view name, bool present);
// A unique child whose text is `value`.
void SetValueChild(CXmlNode& parent, std::string_view name, std::string_view value);
// The same for wide text, converted to UTF-8 without losing the text as a
// whole (see WideToXmlUtf8).
void SetWideValueChild(CXmlNode& parent, std::string_view name, std::wstring_view value);

// An enumerated attribute: the name of the value, the empty text past the
// end of its table (ToString is found in the enumeration's namespace).
template <class E>
void SetEnum(CXmlNode& node, std::string_view name, E value) {
  node.SetAttributeString(name, ToString(value));
}

}  // namespace dml::access
