/*
 * Clones a page with its own item lists, whose entries stay shared.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"

namespace hwpx_iterator {

std::shared_ptr<CIteratorElement> CIteratorPage::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorPage(*this));
}

}  // namespace hwpx_iterator
