#pragma once

// CTextPageBlock: a block of the text page: words of one rotation that
// lie close together, first in a pool of their own, then (Coalesce) in
// lines sorted by baseline, with duplicates removed and each position's
// column number within the block.

#include <cstdint>
#include <memory>

class CTextPage;
class CTextPageLine;
class CTextPagePool;
class CTextPageWord;

class CTextPageBlock {
 public:
  // A block of pool `rot`; its free primary range is 0 to `pageWidth`.
  CTextPageBlock(CTextPage* page, int32_t rot, double pageWidth);
  ~CTextPageBlock();
  CTextPageBlock(const CTextPageBlock&) = delete;
  CTextPageBlock& operator=(const CTextPageBlock&) = delete;

  // Files `word` (taken over) in the block's pool; the box grows.
  void AddWord(CTextPageWord* word);
  // Removes duplicates, builds and sorts the lines, coalesces each and
  // numbers the columns.
  void Coalesce();
  // Narrows the free primary range by `other` when the two overlap across
  // the page's primary rotation `primaryRot` (nothing for 4 and above).
  void UpdatePriMinMax(const CTextPageBlock& other, int32_t primaryRot);

  // The effective rotation of the pool: rot below 4, else 0.
  int EffectiveRotation() const { return rot >= 0 && rot < 4 ? rot : 0; }
  // The font size of the first word of the first line (0 without).
  double FirstFontSize() const;

  CTextPage* page;
  int32_t rot;
  double xMin = 0, xMax = -1, yMin = 0, yMax = -1;
  double priMin = 0, priMax = 0;
  std::unique_ptr<CTextPagePool> pool;
  CTextPageLine* lines = nullptr;
  CTextPageLine* curLine = nullptr;
  int32_t lineCount = 0;
  int32_t charCount = 0;
  int32_t col = 0;
  int32_t columnCount = 0;
  CTextPageBlock* next = nullptr;
  CTextPageBlock* stackNext = nullptr;

 private:
  void RemoveDuplicates();
  void BuildLines();
  void InsertLine(CTextPageLine* line);
  void NumberColumns();
  bool boxSet_ = false;
};

// Takes out of `pool` its start word: among the first words of the four
// bins from the lowest non-empty one, the one that starts first in its
// reading direction (the lower bin on a tie). Null for an empty pool.
CTextPageWord* TakeStartWord(CTextPagePool& pool);
