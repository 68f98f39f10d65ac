#pragma once

// A block of paragraphs, lines and items made from counts, for the caret
// tests: a positive count is a word of that many characters, 0 a word
// without characters, -1 a space item (one character: the paragraphs are
// justified). The paragraph list is paragraphs, each a list of lines,
// each a list of item counts.

#include <memory>
#include <vector>

#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit_test {

using LineCounts = std::vector<int>;
using ParagraphCounts = std::vector<LineCounts>;

inline std::unique_ptr<textedit::CTextRun> MakeItem(int count) {
  auto run = std::make_unique<textedit::CTextRun>();
  if (count >= 0) {
    textedit::CTextRunSegment segment;
    segment.first = 10;
    segment.last = 10 + count - 1;
    run->AppendSegment(segment);
  }
  return run;
}

inline std::unique_ptr<textedit::CEditLine> MakeLine(textedit::CEditParagraph* owner, const LineCounts& counts) {
  auto line = std::make_unique<textedit::CEditLine>(owner);
  for (int c : counts) line->items.push_back(MakeItem(c));
  return line;
}

inline std::unique_ptr<textedit::CEditParagraph> MakeParagraph(textedit::CBaseBlock* owner,
                                                               const ParagraphCounts& lines) {
  auto paragraph = std::make_unique<textedit::CEditParagraph>(owner);
  paragraph->layoutKind = 4;
  for (const auto& l : lines) paragraph->lines.push_back(MakeLine(paragraph.get(), l));
  return paragraph;
}

inline std::unique_ptr<textedit::CBaseBlock> MakeBlock(const std::vector<ParagraphCounts>& paragraphs) {
  auto block = std::make_unique<textedit::CBaseBlock>();
  for (const auto& p : paragraphs) block->paragraphs.push_back(MakeParagraph(block.get(), p));
  return block;
}

}  // namespace textedit_test
