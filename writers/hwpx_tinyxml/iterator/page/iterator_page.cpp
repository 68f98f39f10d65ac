#include "writers/hwpx_tinyxml/iterator/page/iterator_page.h"

namespace hwpx_tinyxml {

std::shared_ptr<CIteratorElement> CIteratorPage::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorPage(*this));
}

}  // namespace hwpx_tinyxml
