#include "writers/ooxml/xml_document.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <string_view>
#include <unordered_map>

struct CXmlDocument::Impl {
  rapidxml::xml_document<char> document;
  // Only keys other than 0 are stored.
  std::unordered_map<const XmlNodeRecord*, uint16_t> orderKeys;
  // One pool copy per distinct node or attribute name, shared by every
  // record of that name: the keys view those copies.
  std::unordered_map<std::string_view, const char*> names;
};

namespace {
constexpr char kEmptyText[] = "";
}  // namespace

CXmlDocument::CXmlDocument() : impl_(std::make_unique<Impl>()) {}

CXmlDocument::~CXmlDocument() { Clear(); }

XmlNodeRecord* CXmlDocument::GetNode() const { return &impl_->document; }

rapidxml::xml_document<char>* CXmlDocument::GetLibraryDocument() const {
  return &impl_->document;
}

const char* CXmlDocument::CopyText(std::string_view text) {
  if (text.empty()) return kEmptyText;
  char* copy = impl_->document.allocate_string(nullptr, text.size() + 1);
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

const char* CXmlDocument::CopyName(std::string_view name) {
  if (name.empty()) return kEmptyText;
  auto found = impl_->names.find(name);
  if (found != impl_->names.end()) return found->second;
  const char* copy = CopyText(name);
  impl_->names.emplace(std::string_view(copy, name.size()), copy);
  return copy;
}

XmlNodeRecord* CXmlDocument::NewNode(XmlNodeType type, std::string_view name,
                                     std::string_view value) {
  const char* n = CopyName(name);
  const char* v = CopyText(value);
  XmlNodeRecord* node = impl_->document.allocate_node(static_cast<rapidxml::node_type>(type));
  node->name(n, name.size());
  node->value(v, value.size());
  return node;
}

XmlAttributeRecord* CXmlDocument::NewAttribute(std::string_view name, std::string_view value) {
  const char* n = CopyName(name);
  const char* v = CopyText(value);
  XmlAttributeRecord* attribute = impl_->document.allocate_attribute();
  attribute->name(n, name.size());
  attribute->value(v, value.size());
  return attribute;
}

uint16_t CXmlDocument::GetOrderKey(const XmlNodeRecord* node) const {
  const auto& keys = impl_->orderKeys;
  if (keys.empty()) return 0;
  auto it = keys.find(node);
  return it == keys.end() ? 0 : it->second;
}

void CXmlDocument::SetOrderKey(const XmlNodeRecord* node, uint16_t key) {
  if (!node) return;
  if (key == 0) {
    impl_->orderKeys.erase(node);
  } else {
    impl_->orderKeys[node] = key;
  }
}

void CXmlDocument::Clear() noexcept {
  if (!impl_) return;
  impl_->orderKeys.clear();
  impl_->names.clear();
  impl_->document.clear();
}
