#pragma once

// vml::CTextbox: v:textbox, the text box of a shape, which holds its
// WordprocessingML content in one w:txbxContent.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {
class CTxbxContent;
}

namespace vml {

class CTextbox : public wml::CElement {
 public:
  using CElement::CElement;
  // A new, unattached v:textbox.
  explicit CTextbox(CXmlDocument* document) : CElement(document, "v:textbox") {}

  void SetId(std::string_view id);
  void SetInset(std::string_view inset);
  // o:insetmode: auto, custom.
  void SetInsetmode(uint32_t mode);
  // o:singleclick, "true" or "false".
  void SetSingleclick(bool on);
  void SetStyle(std::string_view style);
  // w:txbxContent, unique.
  std::shared_ptr<wml::CTxbxContent> AddTxbxContent();
  std::shared_ptr<wml::CTxbxContent> GetTxbxContent() const;
  void SetTxbxContent(const std::shared_ptr<wml::CTxbxContent>& content);
};

}  // namespace vml
