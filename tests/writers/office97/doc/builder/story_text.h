#pragma once

// The whole text of a Word 97 story, its pieces in order, for the page
// builder tests.

#include <string>

#include "writers/office97/doc/file/word_document_properties.h"

namespace doc97_test {

inline std::u32string StoryText(const doc97::WordDocumentProperties& story) {
  std::u32string text;
  for (const auto& piece : story.pieces) text += piece.text;
  return text;
}

}  // namespace doc97_test
