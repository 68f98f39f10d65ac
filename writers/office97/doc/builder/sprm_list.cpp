/*
 * Finds or erases property-list entries by sprm code, scanning from the front and passing over
 * null entries; further entries of the same code stay in the list.
 */
#include "writers/office97/doc/builder/sprm_list.h"

#include <algorithm>

namespace doc97 {

std::shared_ptr<CSprm> FindSprm(const SprmList& list, uint16_t code) {
  for (const auto& entry : list) {
    if (entry && entry->GetClassCode() == code) return entry;
  }
  return nullptr;
}

bool RemoveSprm(SprmList& list, uint16_t code) {
  auto found = std::find_if(list.begin(), list.end(),
                            [code](const std::shared_ptr<CSprm>& entry) { return entry && entry->GetClassCode() == code; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

}  // namespace doc97
