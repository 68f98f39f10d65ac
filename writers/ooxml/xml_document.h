#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace rapidxml {
template <class Ch>
class xml_node;
template <class Ch>
class xml_attribute;
template <class Ch>
class xml_document;
}  // namespace rapidxml

// The node and attribute records of a pooled XML document (rapidxml's).
using XmlNodeRecord = rapidxml::xml_node<char>;
using XmlAttributeRecord = rapidxml::xml_attribute<char>;

// The last child of `node`; null for a null node or one without children
// (the library sets its own answer only once the node has a child, so for
// a new node it is whatever the pool's memory held).
XmlNodeRecord* LastChildOf(const XmlNodeRecord* node);

// Node types, numbered as the XML library numbers them.
enum XmlNodeType : int {
  kXmlNodeDocument = 0,
  kXmlNodeElement = 1,
  kXmlNodeData = 2,
  kXmlNodeCData = 3,
  kXmlNodeComment = 4,
  kXmlNodeDeclaration = 5,
  kXmlNodeDoctype = 6,
  kXmlNodePi = 7,
};

// An XML document that is also the memory pool of its nodes, attributes and
// texts: a first block of 64 KiB inside the document, further blocks of at
// least 64 KiB, all from the block recycler (xml_block_recycler.h).
// Nothing goes back before Clear or destruction, so every node and text
// made on the document stays valid as long as the document. Each element node also carries a 16-bit schema-order
// key, 0 until set; the keys live beside the nodes, not in them.
class CXmlDocument {
 public:
  CXmlDocument();
  ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // The document node (type 0); its children are the top-level nodes.
  XmlNodeRecord* GetNode() const;
  // The library's document, for code that parses into it or walks it.
  rapidxml::xml_document<char>* GetLibraryDocument() const;

  // A pool copy of `text`, NUL-terminated; a static empty text for "".
  const char* CopyText(std::string_view text);
  // The pool copy of a node or attribute name, made once per distinct name
  // and shared; the copy must not be written to.
  const char* CopyName(std::string_view name);
  // A new node of `type` with pool copies of name and value, attached nowhere.
  XmlNodeRecord* NewNode(XmlNodeType type, std::string_view name, std::string_view value);
  // A new attribute with pool copies of name and value, attached nowhere.
  XmlAttributeRecord* NewAttribute(std::string_view name, std::string_view value);

  // The node's order key; 0 for a node that never got one.
  uint16_t GetOrderKey(const XmlNodeRecord* node) const;
  void SetOrderKey(const XmlNodeRecord* node, uint16_t key);

  // Drops every node, text and order key and gives every pool block beyond
  // the first back to the recycler. Every handle on the document is dangling
  // afterwards.
  void Clear() noexcept;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
