#pragma once

// The XML output nodes of the HWPX writer: TinyXML elements made from UTF-8
// names with wide-string setters, and text nodes that can print every space
// as "&#160;". The node classes themselves live in the .cpp file; callers
// get them through the functions below and link them like any TinyXML node.

#include <string>

class TiXmlElement;
class TiXmlNode;
class TiXmlText;

namespace hwpx_iterator {

// A new element named `name` (UTF-8), owned by the caller until linked.
TiXmlElement* NewHwpxXmlElement(const std::string& name);

// A new text node holding `utf8`, CDATA off; with `nbspSpaces` every space
// prints as "&#160;".
TiXmlText* NewHwpxXmlText(const std::string& utf8, bool nbspSpaces = true);

// The UTF-8 form of `text` with every character that XML 1.0 cannot carry
// left out first (C0 controls other than tab, line feed and carriage
// return, U+FFFE, U+FFFF, surrogates, values above U+10FFFF).
std::string ToXmlUtf8(const std::wstring& text);

// Sets attribute `name` of `element` to the XML-safe UTF-8 form of `value`;
// an existing attribute keeps its place.
void SetWideAttribute(TiXmlElement* element, const char* name, const std::wstring& value);
void SetWideAttribute(TiXmlElement* element, const char* name, const wchar_t* value);

// Sets attribute `name` to UTF-8 `value`.
void SetUtf8Attribute(TiXmlElement* element, const char* name, const std::string& value);

// Replaces the value of `node` (an element's name, a text's content) with
// the XML-safe UTF-8 form of `value`.
void SetWideValue(TiXmlNode* node, const std::wstring& value);
void SetWideValue(TiXmlNode* node, const wchar_t* value);

// `utf8` escaped as text content: &amp; &lt; &gt; &quot; &apos;, bytes
// below 0x20 as "&#xHH;", other bytes unchanged; with `nbspSpaces` every
// space becomes "&#160;".
std::string EscapeXmlText(const std::string& utf8, bool nbspSpaces);

}  // namespace hwpx_iterator
