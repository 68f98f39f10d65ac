/*
 * Clones a text run; the copy shares its style and highlight objects.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"

namespace hwpx_iterator {

std::shared_ptr<CIteratorElement> CIteratorText::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorText(*this));
}

}  // namespace hwpx_iterator
