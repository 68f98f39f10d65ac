/*
 * Gives the character sprm family its shared comparison and dump; the free dump function takes a
 * plain CSprm, so it serves objects outside the class too.
 */
#include "writers/office97/doc/sprm/character_sprm.h"

#include "writers/office97/doc/sprm/sprm_factories.h"

namespace doc97 {

bool CCharacterSprm::Equals(const CSprm& other) const {
  return other.GetPropertyType() == GetPropertyType() && other.GetClassCode() == GetClassCode();
}

std::ostream& CCharacterSprm::Dump(std::ostream& out) { return DumpCharacterSprm(*this, out); }

std::ostream& DumpCharacterSprm(const CSprm& sprm, std::ostream& out) {
  DumpPropertyType(sprm, out);
  const char* name = CharacterSprmName(sprm.GetClassCode());
  // Streaming a null char pointer is undefined, hence the substitute.
  return out << "\t{CharacterType:" << (name ? name : "Unknown") << "}";
}

}  // namespace doc97
