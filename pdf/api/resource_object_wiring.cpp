/*
 * Keeps a single table in a function-local static, built on first use with its hooks null.
 */
#include "pdf/api/resource_object_wiring.h"

namespace {

ResourceObjectWiring& Table() {
  static ResourceObjectWiring table;
  return table;
}

}  // namespace

void SetResourceObjectWiring(const ResourceObjectWiring& wiring) { Table() = wiring; }
const ResourceObjectWiring& GetResourceObjectWiring() { return Table(); }
