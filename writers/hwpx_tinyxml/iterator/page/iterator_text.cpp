#include "writers/hwpx_tinyxml/iterator/page/iterator_text.h"

namespace hwpx_tinyxml {

std::shared_ptr<CIteratorElement> CIteratorText::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorText(*this));
}

}  // namespace hwpx_tinyxml
