#pragma once

// CTextLine: one text line (kind 4): its words in order (an entry may be
// empty until the text effects remove it) and the sequence numbers the
// text page builder gave the words when it began them.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "layout/model/page_element.h"
#include "layout/model/text_word.h"

using CTextWordList = std::list<std::unique_ptr<CTextWord>>;

class CTextLine : public CPageElement {
 public:
  CTextLine() : CPageElement(LayoutItemKind::kTextLine) {}
  ~CTextLine() override;

  // The words still present, in order (the empty entries left out).
  std::vector<const CTextWord*> PresentWords() const;
  // The union of the present words' rectangles, from the first one's (all
  // zero without words).
  CPdfiumRect WordsBounds() const;

  CTextWordList words;
  std::vector<int32_t> sequenceNumbers;
};
