#pragma once

// CEmitRequest: what an emitting operation hands to the story's emitter
// for one insertion: split, anchor and piece flags, inherit flags, one
// optional predicate per list, the context in front of which the text goes,
// and the entries that received the text.

#include <cstdint>
#include <functional>
#include <memory>

#include "writers/office97/doc/file/story_entries.h"

namespace doc97 {

// Tells the modifiers a new character run does not take over from the run
// it inherits from.
using SprmFilter = bool (*)(const CSprm& sprm);

struct CEmitRequest {
  uint8_t splitParagraph = 0;
  uint8_t splitCharacter = 0;
  uint8_t splitSection = 0;
  uint8_t newAnchor = 0;
  uint8_t newPiece = 0;
  uint8_t inheritParagraph = 1;
  uint8_t inheritCharacter = 1;
  uint8_t inheritSection = 1;
  // A true answer moves the text to the end of the entry before the
  // candidate.
  std::function<bool(const std::shared_ptr<CPapxRun>&)> paragraphPredicate;
  std::function<bool(const std::shared_ptr<CChpxRun>&)> characterPredicate;
  std::function<bool(const std::shared_ptr<CTextSection>&)> sectionPredicate;
  // When set, a new character run inherits only the modifiers it refuses.
  SprmFilter dropInheritedCharacter = nullptr;
  WideText closingText;
  std::shared_ptr<CPapxRun> paragraphResult;
  std::shared_ptr<CChpxRun> characterResult;
  std::shared_ptr<CTextSection> sectionResult;
  std::shared_ptr<CShapeAnchor> anchorResult;
};

}  // namespace doc97
