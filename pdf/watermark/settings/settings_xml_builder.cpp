/*
 * Builds a settings document as a rapidxml tree and prints it with its own printer instead of the
 * library's. The constructor makes the declaration and the root, the append methods hang further
 * nodes below them, and PrintXmlCompact walks the tree without changing it. Names and values are
 * stored raw and escaped only while printing, so callers pass unescaped text. The exception is
 * reference texts, whose nodes are remembered in a set that the printer consults.
 */
#include "pdf/watermark/settings/settings_xml_builder.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <unordered_set>

namespace {

using Document = rapidxml::xml_document<char>;

// True for the UTF-8 bytes of U+FFFE and U+FFFF starting at `at`.
bool IsNonCharacterAt(std::string_view text, size_t at) {
  // The length test comes first, so a sequence cut off at the end of the text is never read past.
  return at + 3 <= text.size() && static_cast<unsigned char>(text[at]) == 0xEF &&
         static_cast<unsigned char>(text[at + 1]) == 0xBF &&
         (static_cast<unsigned char>(text[at + 2]) == 0xBE ||
          static_cast<unsigned char>(text[at + 2]) == 0xBF);
}

// Escapes one text or attribute value. `quote` is the character that ends
// the value (0 for a text); `keepAmpersand` leaves "&" as it stands.
void AppendEscaped(std::string* out, std::string_view text, char quote, bool keepAmpersand) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsNonCharacterAt(text, i)) {
      // Together with the loop's own increment this skips all three bytes of the character.
      i += 2;
      continue;
    }
    switch (c) {
      case '<':
        out->append("&lt;");
        break;
      case '>':
        out->append("&gt;");
        break;
      case '&':
        out->append(keepAmpersand ? "&" : "&amp;");
        break;
      case '"':
        out->append(quote == '\'' ? "\"" : "&quot;");
        break;
      case '\'':
        out->append(quote == '"' ? "'" : "&apos;");
        break;
      // An XML parser turns a bare carriage return into a line feed, so only a reference brings it
      // back unchanged.
      case '\r':
        out->append("&#xD;");
        break;
      // In attribute values a parser turns bare line feeds and tabs into spaces; in texts they
      // survive, so there they stay as they are.
      case '\n':
        out->append(quote != 0 ? "&#xA;" : "\n");
        break;
      case '\t':
        out->append(quote != 0 ? "&#x9;" : "\t");
        break;
      default:
        // The cast matters where char is signed: the bytes of multi-byte UTF-8 characters would
        // otherwise be negative and be dropped along with the control characters.
        if (static_cast<unsigned char>(c) >= 0x20) out->push_back(c);
        break;
    }
  }
}

}  // namespace

// Nodes, attributes and stored strings live in the document's memory pool, so the node addresses
// kept in referenceTexts stay valid as long as the document does.
struct CSettingsXmlBuilder::Impl {
  Document document;
  SettingsXmlNode* root = nullptr;
  std::unordered_set<const SettingsXmlNode*> referenceTexts;

  // rapidxml keeps only the pointers it is given, so each name and value is copied into the
  // document's pool. The copy has no terminating zero, which is why callers always pass the size
  // too. Empty text must not reach allocate_string, which takes size 0 as a request to measure the
  // source, here null.
  const char* Store(std::string_view text) {
    if (text.empty()) return "";
    char* stored = document.allocate_string(nullptr, text.size());
    std::memcpy(stored, text.data(), text.size());
    return stored;
  }

  void PrintNode(const SettingsXmlNode* node, std::string* out) const;
};

// Prints the node and, by recursion, its children. Node types other than the three handled here
// print nothing.
void CSettingsXmlBuilder::Impl::PrintNode(const SettingsXmlNode* node, std::string* out) const {
  const std::string_view name(node->name(), node->name_size());
  const std::string_view value(node->value(), node->value_size());
  switch (node->type()) {
    case rapidxml::node_pi:
      out->append("<?").append(name).append(" ").append(value).append("?>");
      return;
    case rapidxml::node_data:
      AppendEscaped(out, value, 0, referenceTexts.count(node) != 0);
      return;
    case rapidxml::node_element:
      break;
    default:
      return;
  }
  out->append("<").append(name);
  for (const rapidxml::xml_attribute<char>* attribute = node->first_attribute();
       attribute != nullptr; attribute = attribute->next_attribute()) {
    const std::string_view attributeValue(attribute->value(), attribute->value_size());
    // A value holding a double quote is put in single quotes, so a"b prints as 'a"b'. If it holds
    // both kinds, the single ones are escaped: a"b'c becomes 'a"b&apos;c'.
    const char quote = attributeValue.find('"') == std::string_view::npos ? '"' : '\'';
    out->append(" ").append(attribute->name(), attribute->name_size()).append("=");
    out->push_back(quote);
    AppendEscaped(out, attributeValue, quote, false);
    out->push_back(quote);
  }
  const SettingsXmlNode* child = node->first_node();
  // An element whose only child is an empty text still has a child, so it prints as a start and an
  // end tag and not in the short form.
  if (child == nullptr && value.empty()) {
    out->append("/>");
    return;
  }
  out->append(">");
  if (child == nullptr) {
    AppendEscaped(out, value, 0, false);
  } else {
    for (; child != nullptr; child = child->next_sibling()) PrintNode(child, out);
  }
  out->append("</").append(name).append(">");
}

CSettingsXmlBuilder::CSettingsXmlBuilder(std::string_view rootName)
    : impl_(std::make_unique<Impl>()) {
  Document& document = impl_->document;
  SettingsXmlNode* declaration = document.allocate_node(rapidxml::node_pi);
  // The whole declaration is stored as the name of a processing instruction with an empty value.
  // The array is static because the node keeps a pointer to it.
  static const char kDeclaration[] = "xml version = \"1.0\" encoding = \"UTF-8\"";
  declaration->name(kDeclaration, sizeof(kDeclaration) - 1);
  declaration->value("", 0);
  document.append_node(declaration);
  impl_->root = AppendElement(&document, rootName);
  AddAttribute(impl_->root, "version", "8.0");
}

CSettingsXmlBuilder::~CSettingsXmlBuilder() = default;

SettingsXmlNode* CSettingsXmlBuilder::Root() const { return impl_->root; }

SettingsXmlNode* CSettingsXmlBuilder::AppendElement(SettingsXmlNode* parent,
                                                    std::string_view name) {
  SettingsXmlNode* element = impl_->document.allocate_node(rapidxml::node_element);
  element->name(impl_->Store(name), name.size());
  parent->append_node(element);
  return element;
}

void CSettingsXmlBuilder::AddAttribute(SettingsXmlNode* element, std::string_view name,
                                       std::string_view value) {
  rapidxml::xml_attribute<char>* attribute = impl_->document.allocate_attribute();
  attribute->name(impl_->Store(name), name.size());
  attribute->value(impl_->Store(value), value.size());
  element->append_attribute(attribute);
}

void CSettingsXmlBuilder::AppendText(SettingsXmlNode* element, std::string_view text) {
  SettingsXmlNode* data = impl_->document.allocate_node(rapidxml::node_data);
  data->value(impl_->Store(text), text.size());
  element->append_node(data);
}

void CSettingsXmlBuilder::AppendReferenceText(SettingsXmlNode* element, std::string_view text) {
  AppendText(element, text);
  // AppendText has just put its node at the end, so last_node is exactly that node.
  impl_->referenceTexts.insert(element->last_node());
}

std::string CSettingsXmlBuilder::PrintXmlCompact() const {
  std::string out;
  for (const SettingsXmlNode* node = impl_->document.first_node(); node != nullptr;
       node = node->next_sibling())
    impl_->PrintNode(node, &out);
  return out;
}
