/*
 * Converts rich text between an XHTML body and the paragraphs of a CRichTextDocument. Reading runs
 * from the text through the rapidxml tree to body, its p elements and then, recursively, the
 * inline elements, while each level hands its merged style down to the next. The document is
 * touched only once the whole tree has been read. Writing builds the string directly, with each
 * span's style as CSS in a style attribute. The wide-character functions convert their text and
 * leave the work to the UTF-8 ones.
 */
#include "pdf/annot/richtext/rich_text_xml.h"

#include <rapidxml/rapidxml.hpp>

#include <exception>
#include <vector>

#include "api/utf8_conversion.h"
#include "pdf/annot/format/limits.h"
#include "pdf/annot/format/xml_depth.h"
#include "pdf/annot/richtext/css_style.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

// Both namespaces are only written; the reader does not look at them.
constexpr char kXhtmlNamespace[] = "http://www.w3.org/1999/xhtml";
constexpr char kXfaDataNamespace[] = "http://www.xfa.org/schema/xfa-data/1.0/";

std::wstring Wide(const char* text, size_t length) {
  std::wstring out;
  Utf8ToWide(text, length, &out);
  return out;
}

// Compares without regard to ASCII case; `lower` has to be lower-case already. The terminator test
// inside the loop stops a longer name from running past the end of `lower`, and the last one
// rejects a mere prefix: "b" against "br" ends the loop at index 1, where 'r' is left over.
bool NameIs(const XmlNode* node, const char* lower) {
  const char* name = node->name();
  size_t size = node->name_size();
  size_t i = 0;
  for (; i < size; ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (lower[i] == '\0' || c != lower[i]) return false;
  }
  return lower[i] == '\0';
}

// A new style from the node's style attribute, then what `inherited` has
// and it lacks.
CRichTextStyle StyleOf(const XmlNode* node, const CRichTextStyle& inherited) {
  CRichTextStyle style;
  if (const auto* attribute = node->first_attribute("style")) {
    ParseCssStyleUtf8(&style, std::string(attribute->value(), attribute->value_size()));
  }
  // Has to follow the parsing, so that the element's own properties win over the inherited ones.
  style.MergeFrom(inherited);
  return style;
}

std::wstring ValueOf(const XmlNode* node) { return Wide(node->value(), node->value_size()); }

// Appends the text under `node` to the paragraph, one span per run of
// text, each with the style of the elements around it: span takes its
// style attribute, b and i their weight and slant; other elements (font,
// a, ...) keep the text inside them; br is a line break and CDATA text.
void ReadInline(const XmlNode* node, const CRichTextStyle& style, int depth, CRichTextParagraph* paragraph) {
  for (const XmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
    // Tested before the depth limit, so text directly inside an element at the limit is still
    // read.
    if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) {
      CRichTextSpan span;
      span.style = style;
      span.text = ValueOf(child);
      paragraph->AppendSpan(span);
      continue;
    }
    // Bounds the recursion: an element at the limit is skipped with everything in it. Comments and
    // other node types add no text.
    if (child->type() != rapidxml::node_element || depth >= static_cast<int>(xfdf_limits::kMaxXmlDepth)) continue;
    if (NameIs(child, "br")) {
      CRichTextSpan span;
      span.style = style;
      // A line break is kept as a CR inside the text, which EscapeXmlText later writes as "&#13;"
      // and not as a br element.
      span.text = L"\r";
      paragraph->AppendSpan(span);
      continue;
    }
    const bool styled = NameIs(child, "span") || NameIs(child, "b") || NameIs(child, "i");
    // Only span has its style attribute read. For b and i the surrounding style is copied and one
    // property set on it, so b inside a coloured span keeps the colour.
    CRichTextStyle inner = NameIs(child, "span") ? StyleOf(child, style) : style;
    if (NameIs(child, "b")) inner.SetFontWeight(1);
    if (NameIs(child, "i")) inner.SetFontStyle(1);
    // The span count before the recursion shows afterwards whether the child added anything.
    const size_t before = paragraph->GetSpans().size();
    ReadInline(child, inner, depth + 1, paragraph);
    // An empty styled element still stands for a run of its style.
    if (styled && paragraph->GetSpans().size() == before) {
      CRichTextSpan span;
      span.style = inner;
      paragraph->AppendSpan(span);
    }
  }
}

// The paragraph's own style attribute goes over the body's style, and the result is the starting
// style for all text in it. Depth counts from the p element, not from the root.
CRichTextParagraph ReadParagraph(const XmlNode* p, const CRichTextStyle& bodyStyle) {
  CRichTextParagraph paragraph;
  ReadInline(p, StyleOf(p, bodyStyle), 0, &paragraph);
  return paragraph;
}

// Legal XML 1.0 characters; the others are dropped from the output.
bool IsXmlChar(uint32_t c) {
  if (c < 0x20) return c == 9 || c == 10 || c == 13;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c == 0xFFFE || c == 0xFFFF) return false;
  return c <= 0x10FFFF;
}

// Covers one- and two-byte sequences only, so `c` must stay below 0x800; EscapeXmlText passes at
// most 254. For 0xE9 the bytes are 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUtf8(uint32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Returns the value with its quotes. Double quotes are used unless the value contains one, as CSS
// with quoted font names may; then apostrophes enclose it and the apostrophes inside are escaped:
// a"b'c becomes 'a"b&apos;c'.
std::string QuotedAttribute(const std::string& value) {
  char quote = value.find('"') == std::string::npos ? '"' : '\'';
  std::string out(1, quote);
  for (char c : value) {
    // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed and would be
    // dropped as a control character.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != 9 && u != 10 && u != 13) continue;
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default:
        if (c == quote) {
          out += quote == '"' ? "&quot;" : "&apos;";
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back(quote);
  return out;
}

}  // namespace

bool ParseRichTextUtf8(CRichTextDocument* document, const std::string& text) {
  if (document == nullptr || text.empty()) return false;
  // Comes before the parsing because rapidxml descends recursively, and deep nesting could exhaust
  // the stack.
  if (!XmlNestingWithin(text, xfdf_limits::kMaxXmlDepth)) return false;
  // rapidxml parses in place: it needs a writable, NUL-terminated buffer, and the nodes point into
  // it, so the buffer must outlive `xml`.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  try {
    rapidxml::xml_document<char> xml;
    xml.parse<0>(buffer.data());
    const XmlNode* body = xml.first_node("body");
    if (body == nullptr) return false;
    CRichTextStyle bodyStyle = StyleOf(body, document->GetDefaultStyle());
    std::vector<CRichTextParagraph> paragraphs;
    for (const XmlNode* child = body->first_node(); child != nullptr; child = child->next_sibling()) {
      // Anything else directly under body, bare text included, is ignored.
      if (child->type() == rapidxml::node_element && NameIs(child, "p")) {
        paragraphs.push_back(ReadParagraph(child, bodyStyle));
      }
    }
    document->GetParagraphs() = std::move(paragraphs);
    return true;
  } catch (const std::exception&) {
    return false;
  } catch (...) {
    return false;
  }
}

bool ParseRichText(CRichTextDocument* document, const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return ParseRichTextUtf8(document, narrow);
}

std::string EscapeXmlText(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t w : text) {
    uint32_t c = static_cast<uint32_t>(w);
    if (!IsXmlChar(c)) continue;
    if (c > 254) {
      out += "&#" + std::to_string(c) + ";";
      continue;
    }
    switch (c) {
      // Written as references because an XML parser may turn a raw CR into LF; a reference keeps
      // the exact character.
      case 9: out += "&#9;"; break;
      case 10: out += "&#10;"; break;
      case 13: out += "&#13;"; break;
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: AppendUtf8(c, &out); break;
    }
  }
  return out;
}

std::string ComposeRichTextUtf8(const CRichTextDocument& document) {
  std::string out = "<?xml version=\"1.0\" ?>";
  out += "<body xmlns=\"";
  out += kXhtmlNamespace;
  out += "\" xmlns:xfa=\"";
  out += kXfaDataNamespace;
  out += "\" xfa:contentType=\"text/html\" xfa:APIVersion=\"Acrobat:15\" xfa:spec=\"2.0.2\"";
  if (document.GetParagraphs().empty()) return out + "/>";
  out += ">";
  for (const CRichTextParagraph& paragraph : document.GetParagraphs()) {
    std::string content;
    for (const CRichTextSpan& span : paragraph.GetSpans()) {
      // Empty spans, which the reader creates for empty styled elements, leave no trace in the
      // output.
      if (span.text.empty()) continue;
      std::string css = ComposeCssStyleUtf8(span.style);
      if (css.empty()) {
        content += EscapeXmlText(span.text);
      } else {
        content += "<span style=" + QuotedAttribute(css) + ">" + EscapeXmlText(span.text) + "</span>";
      }
    }
    // A paragraph without text still gets its element, so the number of paragraphs is kept: "a"
    // and an empty one give "<p>a</p><p/>".
    out += content.empty() ? "<p/>" : "<p>" + content + "</p>";
  }
  return out + "</body>";
}

std::wstring ComposeRichText(const CRichTextDocument& document) {
  std::string narrow = ComposeRichTextUtf8(document);
  return Wide(narrow.data(), narrow.size());
}
