#pragma once

// The property-list helpers of the page builder. A property list (a
// paragraph's PAPX, a run's CHPX or a section's SEPX grpprl) holds shared
// sprm objects in the order they were added.
//
// FindOrAppendSprm returns the first entry of the class's code, or appends
// a new one; ReplaceOrAppendSprm always makes a new object and puts it in
// place of the first entry of the code (or at the end). RemoveSprm erases
// the first entry of a code. The paragraph form of the replacement only
// matches entries of the paragraph family.

#include <cstdint>
#include <memory>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

template <typename SprmClass>
std::shared_ptr<SprmClass> FindOrAppendSprm(SprmList& list) {
  for (auto& entry : list) {
    if (!entry || entry->GetClassCode() != SprmClass::kCode) continue;
    if (auto typed = std::dynamic_pointer_cast<SprmClass>(entry)) return typed;
    auto fresh = std::make_shared<SprmClass>();
    entry = fresh;
    return fresh;
  }
  auto fresh = std::make_shared<SprmClass>();
  list.push_back(fresh);
  return fresh;
}

template <typename SprmClass>
std::shared_ptr<SprmClass> ReplaceOrAppendSprm(SprmList& list) {
  auto fresh = std::make_shared<SprmClass>();
  for (auto& entry : list) {
    if (entry && entry->GetClassCode() == SprmClass::kCode) {
      entry = fresh;
      return fresh;
    }
  }
  list.push_back(fresh);
  return fresh;
}

// The same, matching only entries that report the paragraph family.
template <typename SprmClass>
std::shared_ptr<SprmClass> ReplaceOrAppendParagraphSprm(SprmList& list) {
  auto fresh = std::make_shared<SprmClass>();
  for (auto& entry : list) {
    if (entry && entry->GetPropertyType() == kPropertyParagraph && entry->GetClassCode() == SprmClass::kCode) {
      entry = fresh;
      return fresh;
    }
  }
  list.push_back(fresh);
  return fresh;
}

// The first sprm of the code in the list; null when there is none.
std::shared_ptr<CSprm> FindSprm(const SprmList& list, uint16_t code);

// Erases the first entry of the code; false when there was none.
bool RemoveSprm(SprmList& list, uint16_t code);

}  // namespace doc97
