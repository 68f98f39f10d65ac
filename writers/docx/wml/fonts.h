#pragma once

// wml::CFonts: the w:fonts root of the font table part. It keeps the fonts
// added through it, in order of addition; the table is not de-duplicated.

#include <memory>
#include <string>
#include <vector>

#include "writers/docx/wml/element.h"

namespace wml {

class CFont;

class CFonts : public CElement {
 public:
  // Both write the seven namespace declarations and mc:Ignorable "w14 w15
  // w16se w16cid".
  CFonts(CXmlDocument* document, XmlNodeRecord* node);
  // A new, unattached w:fonts.
  explicit CFonts(CXmlDocument* document);

  // A new w:font named `name` (no w:name for an empty name), also kept in
  // the list; empty and not kept when no node could be made.
  std::shared_ptr<CFont> AddFont(const std::wstring& name);
  std::vector<std::shared_ptr<CFont>> GetFonts() const { return fonts_; }
  // Replaces the kept list; the XML is not touched.
  void SetFonts(const std::vector<std::shared_ptr<CFont>>& fonts) { fonts_ = fonts; }

 private:
  void WriteNamespaces();

  std::vector<std::shared_ptr<CFont>> fonts_;
};

}  // namespace wml
