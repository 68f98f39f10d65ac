/*
 * Holds the untyped helpers behind the element classes' accessors: handles on children, placing of
 * detached elements, and children that carry a flag or a value.
 */
#include "writers/pptx/dml/element_access.h"

#include "writers/ooxml/xml_text.h"

namespace dml::access {

namespace {

// A handed-in element may only join a tree of its own document: its node
// lives in that document's pool.
bool CanAttach(const CXmlNode& parent, const std::shared_ptr<CXmlNode>& child) {
  // Also turns away a null pointer and a wrapper without a node, so both attach functions leave
  // the parent unchanged for these.
  return child && child->GetNode() && child->GetDocument() == parent.GetDocument();
}

}  // namespace

CXmlNode GetOrAddHandle(CXmlNode& parent, std::string_view name) {
  // When no child could be had, the handle returned has a null node; it is never a null pointer to
  // test.
  return CXmlNode(parent.GetDocument(), parent.GetOrAddChild(name));
}

CXmlNode GetOrAddOrderedHandle(CXmlNode& parent, std::string_view name, uint16_t key) {
  return CXmlNode(parent.GetDocument(), parent.GetOrAddChildOrdered(name, key));
}

CXmlNode FindHandle(const CXmlNode& parent, std::string_view name) {
  return CXmlNode(parent.GetDocument(), parent.FindChild(name));
}

void Attach(CXmlNode& parent, const std::shared_ptr<CXmlNode>& child, bool unique) {
  if (CanAttach(parent, child)) parent.AppendChildNode(child, unique);
}

void AttachOrdered(CXmlNode& parent, const std::shared_ptr<CXmlNode>& child, uint16_t key) {
  if (CanAttach(parent, child)) parent.InsertChildOrderedNode(child, true, key);
}

void SetFlagChild(CXmlNode& parent, std::string_view name, bool present) {
  if (present) {
    // An existing child is replaced, not kept, so its attributes and content are lost even when
    // the flag was already on.
    parent.AddChild(name, true);
  } else {
    parent.RemoveChildren(name);
  }
}

void SetValueChild(CXmlNode& parent, std::string_view name, std::string_view value) {
  parent.AddChildWithValue(name, value, true);
}

void SetWideValueChild(CXmlNode& parent, std::string_view name, std::wstring_view value) {
  // Without a parent node there is nowhere to write, so the conversion is skipped.
  if (!parent.GetNode()) return;
  parent.AddChildWithValue(name, WideToXmlUtf8(value), true);
}

}  // namespace dml::access
