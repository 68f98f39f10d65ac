/*
 * Turns a raw sprm into an object by trying the factory its code selects and falling back to a
 * generic one.
 */
#include "writers/office97/doc/sprm/create_sprm.h"

#include "writers/office97/doc/sprm/generic_sprm.h"
#include "writers/office97/doc/sprm/sprm_factories.h"

namespace doc97 {

std::shared_ptr<CSprm> CreateSprm(const RawSprm& raw) {
  std::shared_ptr<CSprm> made;
  // Code 0x6646 shifted by 10 is 25, and 25 & 7 gives 1, paragraph.
  switch ((raw.code >> 10) & 7) {
    case 1: made = CreateParagraphSprm(raw); break;
    case 2: made = CreateCharacterSprm(raw); break;
    case 3: made = CreatePictureSprm(raw); break;
    case 4: made = CreateSectionSprm(raw); break;
    case 5: made = CreateTableSprm(raw); break;
    default: break;
  }
  if (made) return made;
  return std::make_shared<CGenericSprm>(raw.code, raw.operand);
}

}  // namespace doc97
