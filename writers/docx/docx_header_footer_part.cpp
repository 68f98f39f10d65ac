/*
 * Builds one header or footer part, whose root element is attached to its XML document from
 * construction on.
 */
#include "writers/docx/docx_header_footer_part.h"

#include <string>

#include "writers/docx/wml/header_footer.h"

// With `footer` true and `number` 2 the part is named footer2.xml.
CDocxHeaderFooterPart::CDocxHeaderFooterPart(bool footer, uint32_t number)
    : COpcPart(L"/word/", (footer ? L"footer" : L"header") + std::to_wstring(number) + L".xml"),
      footer_(footer),
      root_(std::make_shared<wml::CHeaderFooter>(GetDocument(), footer)) {
  CXmlNode(GetDocument(), GetDocument()->GetNode()).AppendChild(root_->GetNode());
}
