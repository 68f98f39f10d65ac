#pragma once

// CCellRunWriter: one rich-text run of a sheet cell: a word's text and the
// spaces after it with its font, colour, style and size, a line feed, or
// spaces alone.

#include <cstdint>
#include <memory>

class CTextWord;
class ITextRun;

// One rich-text run of a cell.
class CCellRunWriter {
 public:
  explicit CCellRunWriter(std::shared_ptr<ITextRun> run) : run_(std::move(run)) {}
  // The word's font, colour, style (underline code 13) and size, its text
  // and `spaces` spaces, then Commit; nothing without word or run.
  void WriteWordToRun(const CTextWord* word, int32_t spaces);
  // A line feed; no Commit.
  void AddLineBreak();
  // `spaces` spaces, at least one; no Commit.
  void AddSpaces(int32_t spaces);

 private:
  std::shared_ptr<ITextRun> run_;
};
