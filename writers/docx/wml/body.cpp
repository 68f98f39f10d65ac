/*
 * Keeps one w:sectPr in the body. A paragraph added after it still lands in front, because
 * children are placed by order key and not by time of call.
 */
#include "writers/docx/wml/body.h"

#include "writers/docx/wml/section_properties.h"

namespace wml {

std::shared_ptr<CSectionProperties> CBody::AddSectPr() {
  return AddElement<CSectionProperties>("w:sectPr", true);
}

std::shared_ptr<CSectionProperties> CBody::GetSectPr() const {
  return FindElement<CSectionProperties>("w:sectPr");
}

void CBody::SetSectPr(const std::shared_ptr<CSectionProperties>& properties) {
  LinkChildInOrder(properties, true);
}

}  // namespace wml
