/*
 * Holds one shared table, built on first use; setting it replaces all hooks together.
 */
#include "pdf/api/text_page_wiring.h"

namespace {

TextPageWiring& Table() {
  static TextPageWiring table;
  return table;
}

}  // namespace

void SetTextPageWiring(const TextPageWiring& wiring) { Table() = wiring; }
const TextPageWiring& GetTextPageWiring() { return Table(); }
