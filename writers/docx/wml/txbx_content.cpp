#include "writers/docx/wml/txbx_content.h"

#include "writers/docx/wml/section_properties.h"

namespace wml {

std::shared_ptr<CSectionProperties> CTxbxContent::AddSectPr() {
  return AddElement<CSectionProperties>("w:sectPr", true);
}

std::shared_ptr<CSectionProperties> CTxbxContent::GetSectPr() const {
  return FindElement<CSectionProperties>("w:sectPr");
}

void CTxbxContent::SetSectPr(const std::shared_ptr<CSectionProperties>& properties) {
  LinkChildInOrder(properties, true);
}

}  // namespace wml
