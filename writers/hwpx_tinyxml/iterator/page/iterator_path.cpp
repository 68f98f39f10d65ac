#include "writers/hwpx_tinyxml/iterator/page/iterator_path.h"

namespace hwpx_tinyxml {

std::shared_ptr<CIteratorElement> CIteratorPath::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorPath(*this));
}

}  // namespace hwpx_tinyxml
