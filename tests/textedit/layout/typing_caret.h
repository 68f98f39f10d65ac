// Where an editor's typing goes in a built page: the longest paragraph that
// starts with a word, and the caret after a given count of its characters.
// Shared by the typing tests and the typing benchmark, which must type at the
// same places to compare.

#pragma once

#include <cstddef>
#include <cstdint>

#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit_test {

inline int32_t CharCount(const textedit::CEditParagraph& paragraph) {
  int32_t n = 0;
  for (const auto& line : paragraph.lines) {
    for (const auto& item : line->items) n += item->GetCharCount();
  }
  return n;
}

inline textedit::CEditParagraph* LongestParagraph(textedit::CTextEditPage* model) {
  textedit::CEditParagraph* best = nullptr;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        if (!paragraph->lines.empty() && !paragraph->lines.front()->items.empty() &&
            paragraph->lines.front()->items.front()->IsWord() && paragraph->block &&
            (!best || CharCount(*paragraph) > CharCount(*best))) {
          best = paragraph.get();
        }
      }
    }
  }
  return best;
}

// The caret after character `count` of the paragraph (its places counted
// over the lines' items in order), or after its last character.
inline textedit::CPagePosition CaretAfter(textedit::CEditParagraph* paragraph, int32_t count) {
  textedit::CPagePosition caret;
  const textedit::CBaseBlock* block = paragraph->block;
  for (size_t i = 0; block && i < block->paragraphs.size(); ++i) {
    if (block->paragraphs[i].get() == paragraph) caret.paragraphIndex = static_cast<int32_t>(i);
  }
  int32_t left = count;
  for (size_t l = 0; l < paragraph->lines.size(); ++l) {
    const textedit::CEditLine* line = paragraph->lines[l].get();
    for (size_t k = 0; k < line->items.size(); ++k) {
      const int32_t chars = line->items[k]->GetCharCount();
      if (chars == 0) continue;
      caret.lineIndex = static_cast<int32_t>(l);
      caret.itemIndex = static_cast<int32_t>(k);
      if (left < chars) {
        caret.charIndex = left;
        caret.Resolve(paragraph->block);
        return caret;
      }
      caret.charIndex = chars - 1;
      left -= chars;
    }
  }
  caret.Resolve(paragraph->block);
  return caret;
}

}  // namespace textedit_test
