/*
 * Checks, copies and parses one settings document, then hands out plain pointers and views into
 * the parsed tree. Parse runs the size test and the nesting scan first, because rapidxml descends
 * recursively, and only then builds nodes over a private copy of the text. The nodes, and the
 * names and values read from them by the free functions, live in the reader's Impl, so they end
 * with the next parse or with the reader. Source, by contrast, refers to the caller's own text.
 */
#include "pdf/watermark/settings/settings_xml_reader.h"

#include <rapidxml/rapidxml.hpp>

#include <vector>

#include "pdf/watermark/settings/settings_limits.h"

namespace {

// Skips past `end` from `at`; npos when it does not occur.
size_t SkipPast(std::string_view text, size_t at, std::string_view end) {
  const size_t found = text.find(end, at);
  return found == std::string_view::npos ? found : found + end.size();
}

// Whether the element nesting of `text` stays within the limit. Counts as
// the parser does: start tags open (unless they end with "/>"), end tags
// close; quoted attribute values, comments, CDATA sections, processing
// instructions and declarations do not count.
bool NestingWithinLimit(std::string_view text) {
  int depth = 0;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = text.substr(at);
    // Comments and CDATA are tested before the general "<!" case, which stops at the first ">". In
    // "<!-- <a> -->" that would end the skip inside the comment.
    if (rest.substr(0, 4) == "<!--") {
      at = SkipPast(text, at + 4, "-->");
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      at = SkipPast(text, at + 9, "]]>");
    } else if (rest.substr(0, 2) == "<?") {
      at = SkipPast(text, at + 2, "?>");
    } else if (rest.substr(0, 2) == "<!") {
      at = SkipPast(text, at + 2, ">");
    } else if (rest.substr(0, 2) == "</") {
      --depth;
      at = SkipPast(text, at + 2, ">");
    } else {
      if (++depth > kMaxSettingsXmlDepth) return false;
      char quote = 0;
      // Finds the ">" that ends the tag, passing over quoted ones: in <a b="x>y"> the first ">"
      // belongs to the value.
      size_t i = at + 1;
      for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (i >= text.size()) return true;  // unterminated: the parser reports it
      // Takes back the level counted above for an element that closes itself, so a long row of
      // <a/> siblings stays at one depth.
      if (text[i - 1] == '/') --depth;
      at = i + 1;
    }
    if (at == std::string_view::npos) return true;
    // A stray end tag must not leave a negative count, which would let later elements nest deeper
    // than the limit.
    if (depth < 0) depth = 0;
  }
  return true;
}

}  // namespace

// The nodes of `document` point into `copy`, and `root` points to one of those nodes, so the three
// must live and change together.
struct CSettingsXmlReader::Impl {
  std::string_view source;
  std::vector<char> copy;
  rapidxml::xml_document<char> document;
  const SettingsXmlNode* root = nullptr;
};

CSettingsXmlReader::CSettingsXmlReader() : impl_(std::make_unique<Impl>()) {}

CSettingsXmlReader::~CSettingsXmlReader() = default;

bool CSettingsXmlReader::Parse(std::string_view text, std::string_view rootName) {
  // Cleared first, so that each failing return below leaves Root() null.
  impl_->root = nullptr;
  // Only a view is kept: the caller's text must outlive any use of Source().
  impl_->source = text;
  if (text.empty() || text.size() > kMaxSettingsXmlBytes) return false;
  if (!NestingWithinLimit(text)) return false;
  try {
    impl_->copy.assign(text.begin(), text.end());
    // rapidxml expects zero-terminated text and edits it in place, hence the writable copy.
    impl_->copy.push_back('\0');
    impl_->document.clear();
    impl_->document.parse<0>(impl_->copy.data());
  } catch (const rapidxml::parse_error&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  for (const SettingsXmlNode* node = impl_->document.first_node(); node != nullptr;
       node = node->next_sibling()) {
    if (IsXmlElement(node) && XmlNameIs(XmlNameOf(node), rootName)) {
      impl_->root = node;
      return true;
    }
  }
  return false;
}

const SettingsXmlNode* CSettingsXmlReader::Root() const { return impl_->root; }

std::string_view CSettingsXmlReader::Source() const { return impl_->source; }

std::string_view XmlNameOf(const SettingsXmlNode* node) {
  return std::string_view(node->name(), node->name_size());
}

std::string_view XmlValueOf(const SettingsXmlNode* node) {
  return std::string_view(node->value(), node->value_size());
}

std::string_view XmlNameOf(const SettingsXmlAttribute* attribute) {
  return std::string_view(attribute->name(), attribute->name_size());
}

std::string_view XmlValueOf(const SettingsXmlAttribute* attribute) {
  return std::string_view(attribute->value(), attribute->value_size());
}

bool IsXmlElement(const SettingsXmlNode* node) { return node->type() == rapidxml::node_element; }

bool IsXmlText(const SettingsXmlNode* node) {
  return node->type() == rapidxml::node_data || node->type() == rapidxml::node_cdata;
}

bool XmlNameIs(std::string_view name, std::string_view expected) {
  if (name.size() != expected.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char a = name[i];
    char b = expected[i];
    // Folds ASCII letters by hand, so the result does not depend on the locale; other bytes must
    // match exactly.
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

const SettingsXmlAttribute* FindXmlAttribute(const SettingsXmlNode* node, std::string_view name) {
  for (const SettingsXmlAttribute* attribute = node->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    if (XmlNameIs(XmlNameOf(attribute), name)) return attribute;
  }
  return nullptr;
}

void ForEachXmlAttribute(const SettingsXmlNode* node,
                         const std::function<void(std::string_view, std::string_view)>& visit) {
  for (const SettingsXmlAttribute* attribute = node->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute())
    visit(XmlNameOf(attribute), XmlValueOf(attribute));
}
