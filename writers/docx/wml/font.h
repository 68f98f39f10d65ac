#pragma once

// wml::CFont: w:font, one font of the font table with its alternate name,
// PANOSE number, character set, family, pitch, signature and embedded font
// references. The six signature setters share one w:sig element.

#include <cstdint>
#include <string>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CFont : public CElement {
 public:
  using CElement::CElement;
  // Writes w:name when `name` is not empty.
  CFont(CXmlDocument* document, XmlNodeRecord* node, const std::wstring& name);

  void AddAltName(const std::wstring& name);
  // Twenty hexadecimal digits, written as given.
  void AddPanose1(std::string_view panose);
  // Two upper-case hexadecimal digits.
  void AddCharset(uint8_t charset);
  // An ST_FontFamily name ("roman", "swiss").
  void AddFamily(const std::wstring& family);
  // "true" or "false".
  void AddNotTrueType(bool notTrueType);
  // 0 "default", 1 "fixed", 2 "variable"; "default" past the end.
  void AddPitch(uint32_t pitch);
  // The Unicode and code-page signature, eight hexadecimal digits each.
  void SetSigUsb0(uint32_t value);
  void SetSigUsb1(uint32_t value);
  void SetSigUsb2(uint32_t value);
  void SetSigUsb3(uint32_t value);
  void SetSigCsb0(uint32_t value);
  void SetSigCsb1(uint32_t value);
  // Embedded font references: w:fontKey, r:id ("rId" + number) and
  // w:subsetted ("true"/"false"), in this order.
  void AddEmbedRegular(std::string_view fontKey, int64_t relationship, bool subsetted);
  void AddEmbedBold(std::string_view fontKey, int64_t relationship, bool subsetted);
  void AddEmbedItalic(std::string_view fontKey, int64_t relationship, bool subsetted);
  void AddEmbedBoldItalic(std::string_view fontKey, int64_t relationship, bool subsetted);

 private:
  void SetSig(std::string_view attribute, uint32_t value);
  void AddEmbed(std::string_view name, std::string_view fontKey, int64_t relationship,
                bool subsetted);
};

}  // namespace wml
