/*
 * Dumps a table modifier: DumpPropertyType's output first, then a TableType tag that reads Unknown
 * when TableSprmName answers null for the class code.
 */
#include "writers/office97/doc/sprm/table_sprm.h"

#include "writers/office97/doc/sprm/sprm_factories.h"

namespace doc97 {

std::ostream& CTableSprm::Dump(std::ostream& out) { return DumpTableSprm(*this, out); }

std::ostream& DumpTableSprm(const CSprm& sprm, std::ostream& out) {
  DumpPropertyType(sprm, out);
  const char* name = TableSprmName(sprm.GetClassCode());
  return out << "\t{TableType:" << (name ? name : "Unknown") << "}";
}

}  // namespace doc97
