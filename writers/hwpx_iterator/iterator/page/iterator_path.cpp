/*
 * Clones a path item; the copy shares the style record with its source.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_path.h"

namespace hwpx_iterator {

std::shared_ptr<CIteratorElement> CIteratorPath::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorPath(*this));
}

}  // namespace hwpx_iterator
