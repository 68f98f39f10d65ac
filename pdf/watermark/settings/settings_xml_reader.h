#pragma once

// CSettingsXmlReader: parses one settings document and finds its root.
// Texts above kMaxSettingsXmlBytes and documents nested deeper than
// kMaxSettingsXmlDepth fail before parsing, so no input can exhaust the
// stack or memory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rapidxml {
template <class Ch>
class xml_node;
template <class Ch>
class xml_attribute;
}  // namespace rapidxml

using SettingsXmlNode = rapidxml::xml_node<char>;
using SettingsXmlAttribute = rapidxml::xml_attribute<char>;

class CSettingsXmlReader {
 public:
  CSettingsXmlReader();
  ~CSettingsXmlReader();
  CSettingsXmlReader(const CSettingsXmlReader&) = delete;
  CSettingsXmlReader& operator=(const CSettingsXmlReader&) = delete;

  // Parses a copy of `text` and finds the first top-level element named
  // `rootName` (ASCII case ignored). False for an empty or oversized text,
  // a parse error, too deep a nesting or no such root.
  bool Parse(std::string_view text, std::string_view rootName);
  // The root found by Parse; null before.
  const SettingsXmlNode* Root() const;
  // The text given to Parse, as it was.
  std::string_view Source() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Name and value texts of nodes and attributes ("" when there is none).
std::string_view XmlNameOf(const SettingsXmlNode* node);
std::string_view XmlValueOf(const SettingsXmlNode* node);
std::string_view XmlNameOf(const SettingsXmlAttribute* attribute);
std::string_view XmlValueOf(const SettingsXmlAttribute* attribute);
bool IsXmlElement(const SettingsXmlNode* node);
bool IsXmlText(const SettingsXmlNode* node);

// ASCII case-insensitive name comparison.
bool XmlNameIs(std::string_view name, std::string_view expected);
// The first attribute of `node` named `name` (case ignored), or null.
const SettingsXmlAttribute* FindXmlAttribute(const SettingsXmlNode* node, std::string_view name);
// Calls `visit` with the name and value of each attribute of `node`, in
// document order.
void ForEachXmlAttribute(const SettingsXmlNode* node,
                         const std::function<void(std::string_view, std::string_view)>& visit);
