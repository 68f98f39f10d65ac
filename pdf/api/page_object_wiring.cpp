/*
 * Keeps the single shared table of page hooks, all null until one is set.
 */
#include "pdf/api/page_object_wiring.h"

namespace {

PageObjectWiring& Table() {
  static PageObjectWiring table;
  return table;
}

}  // namespace

void SetPageObjectWiring(const PageObjectWiring& wiring) { Table() = wiring; }
const PageObjectWiring& GetPageObjectWiring() { return Table(); }
