#pragma once

// The common base of the OWPML element classes: a handle on one element of
// a part's document. Adders append a new child as the element's last child
// (never unique, so a second call adds a second element); setters replace
// an attribute of the same name and append it after the others, so the
// written order is the order of the first calls.

#include <cstdint>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace hwpx::owpml {

class CElement {
 public:
  CElement() = default;
  explicit CElement(const CXmlNode& node) : node_(node) {}

  const CXmlNode& GetNode() const { return node_; }
  bool IsValid() const { return node_.GetNode() != nullptr; }

  // A handle on a new last child named `name`; empty without a node.
  CXmlNode AddElement(std::string_view name) const;
  // Integer, one-digit ("0" or "1") and text attributes.
  void SetInt(std::string_view name, int32_t value) const { Node().SetAttributeInt(name, value); }
  void SetDigit(std::string_view name, int value) const { Node().SetAttributeDigit(name, value); }
  void SetText(std::string_view name, std::string_view value) const { Node().SetAttributeString(name, value); }
  // The list elements' item count.
  void SetItemCnt(int32_t count) const { SetInt("itemCnt", count); }

 private:
  CXmlNode Node() const { return node_; }
  CXmlNode node_;
};

}  // namespace hwpx::owpml
