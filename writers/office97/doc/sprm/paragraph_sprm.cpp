/*
 * Dumps a paragraph sprm as its property type followed by its name, through a free function open
 * to other CSprm objects.
 */
#include "writers/office97/doc/sprm/paragraph_sprm.h"

#include "writers/office97/doc/sprm/sprm_factories.h"

namespace doc97 {

std::ostream& CParagraphSprm::Dump(std::ostream& out) { return DumpParagraphSprm(*this, out); }

std::ostream& DumpParagraphSprm(const CSprm& sprm, std::ostream& out) {
  DumpPropertyType(sprm, out);
  const char* name = ParagraphSprmName(sprm.GetClassCode());
  // A null name must not reach the stream.
  return out << "\t{ParagraphType:" << (name ? name : "Unknown") << "}";
}

}  // namespace doc97
