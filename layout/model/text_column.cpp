/*
 * Rebuilds the rectangles in one nested pass: each inner union is finished before the outer one
 * reads it, so a moved word reaches its line, paragraph and column together. Null entries are
 * skipped.
 */
#include "layout/model/text_column.h"

#include "layout/model/rect_union.h"

CTextColumn::~CTextColumn() = default;

void CTextColumn::UpdateBounds() {
  CRectUnion column;
  for (const auto& paragraph : paragraphs) {
    if (!paragraph) continue;
    CRectUnion lines;
    for (const auto& line : paragraph->lines) {
      if (!line) continue;
      CRectUnion words;
      for (const auto& word : line->words) {
        if (word) words.Add(word->rect);
      }
      line->rect = words.Get();
      lines.Add(line->rect);
    }
    paragraph->rect = lines.Get();
    column.Add(paragraph->rect);
  }
  rect = column.Get();
}
