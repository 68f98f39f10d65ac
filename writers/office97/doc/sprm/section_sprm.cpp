/*
 * Dumps a section modifier as its property type and the sprm name of its class code.
 */
#include "writers/office97/doc/sprm/section_sprm.h"

#include "writers/office97/doc/sprm/sprm_factories.h"

namespace doc97 {

std::ostream& CSectionSprm::Dump(std::ostream& out) { return DumpSectionSprm(*this, out); }

std::ostream& DumpSectionSprm(const CSprm& sprm, std::ostream& out) {
  DumpPropertyType(sprm, out);
  const char* name = SectionSprmName(sprm.GetClassCode());
  // A null name must not reach the stream.
  return out << "\t{SectionType:" << (name ? name : "unknown") << "}";
}

}  // namespace doc97
