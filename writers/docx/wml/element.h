#pragma once

// The base of the WordprocessingML and VML element classes: a handle on one
// element of a pooled XML document (CXmlNode) that adds children at their
// place in the element's schema sequence (schema_order.h). Children of one
// place keep the order of the calls; a unique child replaces every earlier
// child of its name and takes its place anew. Element classes own nothing:
// the document owns every node, and a handle is valid as long as the node's
// document is not cleared.
//
// Children with classes of their own are handed out as shared pointers to
// new wrappers; an empty pointer stands for a missing element. Every
// operation on a handle without node writes nothing and answers empty.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "writers/ooxml/xml_node.h"

namespace wml {

class CElement : public CXmlNode {
 public:
  CElement() = default;
  CElement(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  // A new child element `name` at its place among this element's children
  // (after the children of its place and of every earlier place); with
  // `unique` every child of that name goes first. Null without a node.
  XmlNodeRecord* AddChildInOrder(std::string_view name, bool unique);
  // The first child `name`, else a new unique one at its place.
  XmlNodeRecord* GetOrAddChildInOrder(std::string_view name);
  // Links the node of `child` (moved when it stands elsewhere) in at the
  // place of its own name; with `unique` the children of that name go
  // first. Nothing for an empty pointer.
  void LinkChildInOrder(const std::shared_ptr<CXmlNode>& child, bool unique);

 protected:
  // A new element `name` with empty text, attached nowhere; the null handle
  // without a document.
  CElement(CXmlDocument* document, std::string_view name);

  // A new wrapper of class T over `node`, or an empty pointer for null.
  template <class T>
  std::shared_ptr<T> Wrap(XmlNodeRecord* node) const {
    if (!node) return nullptr;
    return std::make_shared<T>(GetDocument(), node);
  }
  template <class T>
  std::shared_ptr<T> AddElement(std::string_view name, bool unique) {
    return Wrap<T>(AddChildInOrder(name, unique));
  }
  template <class T>
  std::shared_ptr<T> FindElement(std::string_view name) const {
    return Wrap<T>(FindChild(name));
  }
  // One new wrapper per child `name`, in document order.
  template <class T>
  std::vector<std::shared_ptr<T>> FindElements(std::string_view name) const {
    std::vector<std::shared_ptr<T>> list;
    for (XmlNodeRecord* node : GetChildren(name)) list.push_back(Wrap<T>(node));
    return list;
  }
  // Removes every child `name`, then links the members in list order.
  template <class T>
  void SetElements(std::string_view name, const std::vector<std::shared_ptr<T>>& list) {
    RemoveChildren(name);
    for (const auto& member : list) LinkChildInOrder(member, false);
  }

  // Value children: a new unique child `name` carrying `attribute` (w:val
  // unless named) in the form of the function.
  XmlNodeRecord* AddValueChild(std::string_view name);
  void AddTextValue(std::string_view name, std::string_view value,
                    std::string_view attribute = "w:val");
  void AddWideValue(std::string_view name, std::wstring_view value,
                    std::string_view attribute = "w:val");
  void AddDecimalValue(std::string_view name, int32_t value, std::string_view attribute = "w:val");
  void AddOnOffValue(std::string_view name, bool value);
  void AddDigitValue(std::string_view name, bool value);
  void AddLongHexValue(std::string_view name, uint32_t value);

  // The attribute-group child `name` (the first of that name, else a new
  // unique one at its place).
  CXmlNode GroupChild(std::string_view name);
  // The child `name` of the first child `container`, created nothing; the
  // null handle when either is missing.
  CXmlNode FindGrandchild(std::string_view container, std::string_view name) const;
};

// A new wrapper of class T over the unique child `name` of `parent`'s
// container child (taken or made at its place), or empty when no node
// could be made; the border and cell-margin sides use it.
template <class T>
std::shared_ptr<T> AddContainedElement(CElement& parent, std::string_view container,
                                       std::string_view name) {
  CElement box(parent.GetDocument(), parent.GetOrAddChildInOrder(container));
  XmlNodeRecord* node = box.AddChildInOrder(name, true);
  if (!node) return nullptr;
  return std::make_shared<T>(parent.GetDocument(), node);
}

// Links `child` into `parent`'s container child (taken or made at its
// place), replacing the container's children of the child's name.
void SetContainedElement(CElement& parent, std::string_view container,
                         const std::shared_ptr<CXmlNode>& child);

}  // namespace wml
