/*
 * Reads a line's words past the empty entries and leaves the line's stored rectangle as it is.
 */
#include "layout/model/text_line.h"

CTextLine::~CTextLine() = default;

std::vector<const CTextWord*> CTextLine::PresentWords() const {
  std::vector<const CTextWord*> present;
  for (const auto& word : words) {
    // These pointers are borrowed: the line keeps ownership, so they end with its words.
    if (word) present.push_back(word.get());
  }
  return present;
}

CPdfiumRect CTextLine::WordsBounds() const {
  CPdfiumRect bounds;
  bool first = true;
  for (const auto& word : words) {
    if (!word) continue;
    if (first) {
      bounds = word->rect;
      first = false;
    } else {
      bounds.Union(word->rect);
    }
  }
  return bounds;
}
