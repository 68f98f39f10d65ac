#pragma once

// CSettingsXmlBuilder: builds one settings document (the declaration, the
// root with version "8.0", and what the writers append) and prints it
// compactly: no line breaks, no indentation, attributes in the order they
// were set.
//
// Printing escapes "<", ">", quotes and "&" in texts and attribute values,
// writes tabs, line feeds and carriage returns of attribute values and
// carriage returns of texts as character references, and drops the
// characters XML does not allow. Texts appended as reference texts keep
// their "&" as they stand.

#include <memory>
#include <string>
#include <string_view>

namespace rapidxml {
template <class Ch>
class xml_node;
}

using SettingsXmlNode = rapidxml::xml_node<char>;

class CSettingsXmlBuilder {
 public:
  // Makes the document with its declaration and root element. Throws
  // std::bad_alloc when memory runs out.
  explicit CSettingsXmlBuilder(std::string_view rootName);
  ~CSettingsXmlBuilder();
  CSettingsXmlBuilder(const CSettingsXmlBuilder&) = delete;
  CSettingsXmlBuilder& operator=(const CSettingsXmlBuilder&) = delete;

  SettingsXmlNode* Root() const;
  // Appends an element at the end of `parent`.
  SettingsXmlNode* AppendElement(SettingsXmlNode* parent, std::string_view name);
  // Adds an attribute after the element's others.
  void AddAttribute(SettingsXmlNode* element, std::string_view name, std::string_view value);
  // Appends a text child.
  void AppendText(SettingsXmlNode* element, std::string_view text);
  // Appends a text child whose "&" already start references
  // (WideToXmlText mode 1).
  void AppendReferenceText(SettingsXmlNode* element, std::string_view text);

  // The whole document printed compactly.
  std::string PrintXmlCompact() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
