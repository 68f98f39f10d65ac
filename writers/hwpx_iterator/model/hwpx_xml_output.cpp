#include "writers/hwpx_iterator/model/hwpx_xml_output.h"

#include <cstdio>
#include <tinyxml.h>

#include "api/utf8_conversion.h"

namespace hwpx_iterator {

namespace {

// An element of the writer's own documents.
class CHwpxXmlElement final : public TiXmlElement {
 public:
  explicit CHwpxXmlElement(const std::string& name) : TiXmlElement(name) {}
};

// A text node that prints through EscapeXmlText.
class CHwpxXmlText final : public TiXmlText {
 public:
  CHwpxXmlText(const std::string& value, bool nbspSpaces) : TiXmlText(value), nbspSpaces_(nbspSpaces) {
    SetCDATA(false);
  }

  void Print(FILE* file, int depth) const override {
    if (CDATA()) {
      std::fprintf(file, "\n");
      for (int i = 0; i < depth; ++i) std::fprintf(file, "    ");
      std::fprintf(file, "<![CDATA[%s]]>\n", Value());
      return;
    }
    const std::string escaped = EscapeXmlText(ValueStr(), nbspSpaces_);
    std::fwrite(escaped.data(), 1, escaped.size(), file);
  }

 private:
  bool nbspSpaces_;
};

bool IsXmlChar(wchar_t c) {
  const auto u = static_cast<uint32_t>(c);
  if (u < 0x20) return u == 0x09 || u == 0x0A || u == 0x0D;
  if (u >= 0xD800 && u <= 0xDFFF) return false;
  if (u == 0xFFFE || u == 0xFFFF) return false;
  return u <= 0x10FFFF;
}

}  // namespace

TiXmlElement* NewHwpxXmlElement(const std::string& name) { return new CHwpxXmlElement(name); }

TiXmlText* NewHwpxXmlText(const std::string& utf8, bool nbspSpaces) { return new CHwpxXmlText(utf8, nbspSpaces); }

std::string ToXmlUtf8(const std::wstring& text) {
  std::wstring clean;
  clean.reserve(text.size());
  for (wchar_t c : text)
    if (IsXmlChar(c)) clean.push_back(c);
  std::string out;
  WideToUtf8(clean.data(), clean.size(), &out);
  return out;
}

void SetUtf8Attribute(TiXmlElement* element, const char* name, const std::string& value) {
  if (!element || !name) return;
  element->SetAttribute(name, value);
}

void SetWideAttribute(TiXmlElement* element, const char* name, const std::wstring& value) {
  SetUtf8Attribute(element, name, ToXmlUtf8(value));
}

void SetWideAttribute(TiXmlElement* element, const char* name, const wchar_t* value) {
  SetWideAttribute(element, name, std::wstring(value ? value : L""));
}

void SetWideValue(TiXmlNode* node, const std::wstring& value) {
  if (node) node->SetValue(ToXmlUtf8(value));
}

void SetWideValue(TiXmlNode* node, const wchar_t* value) { SetWideValue(node, std::wstring(value ? value : L"")); }

std::string EscapeXmlText(const std::string& utf8, bool nbspSpaces) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  for (unsigned char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case ' ':
        if (nbspSpaces)
          out += "&#160;";
        else
          out.push_back(' ');
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "&#x%02X;", c);
          out += buffer;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out;
}

}  // namespace hwpx_iterator
