/*
 * Decides whether a paragraph or raw line is reordered and leaves the moving of words to the
 * bidi_reorder functions. Paragraphs are tested as a whole, so their left-to-right lines go
 * through the reordering too, and they end with a mark; raw lines get none.
 */
#include "layout/text/direction_visitor.h"

#include "layout/model/text_paragraph.h"
#include "layout/text/bidi_reorder.h"

void CCharDirectionVisitor::Visit(CTextParagraph* paragraph) {
  if (!paragraph) return;
  if (GetAngle() != 0 || !LineHasRightToLeft(*paragraph)) {
    // Written even when nothing is reordered, so no earlier mark remains.
    paragraph->rightToLeft = kTextRightToLeftNone;
    return;
  }
  for (const auto& line : paragraph->lines)
    ReorderWordChars(line.get(), GetAngle(), paragraph->rect.left, paragraph->rect.right);
  paragraph->rightToLeft = kTextRightToLeftByChars;
}

void CWordDirectionVisitor::Visit(CTextParagraph* paragraph) {
  if (!paragraph) return;
  if (GetAngle() != 0 || !LineHasRightToLeft(*paragraph)) {
    paragraph->rightToLeft = kTextRightToLeftNone;
    return;
  }
  // Declared outside the loop because the lines share it: what one line leaves in it is what the
  // next starts with.
  bool lead = true;
  for (const auto& line : paragraph->lines) ReorderLineWords(line.get(), paragraph->rect, &lead, GetAngle());
  paragraph->rightToLeft = kTextRightToLeftByWords;
}

void CCharDirectionVisitor::VisitLine(CTextLine* line) {
  if (!line || GetAngle() != 0 || !LineHasRightToLeft(*line)) return;
  const CPdfiumRect bounds = line->WordsBounds();
  ReorderWordChars(line, GetAngle(), bounds.left, bounds.right);
}

void CWordDirectionVisitor::VisitLine(CTextLine* line) {
  if (!line || GetAngle() != 0 || !LineHasRightToLeft(*line)) return;
  bool lead = true;
  ReorderLineWords(line, line->WordsBounds(), &lead, GetAngle());
}
