#pragma once

// CTextPageLine: one line of a text page block: its words in reading
// order (owned, linked through their next pointers), its box and baseline,
// and after coalescing one primary-axis edge and one column number per
// position (each value of its words, plus a blank after every word that
// has a space after it).

#include <cstdint>
#include <vector>

class CTextPageBlock;
class CTextPageWord;

class CTextPageLine {
 public:
  CTextPageLine(CTextPageBlock* block, int32_t rot, double base);
  ~CTextPageLine();
  CTextPageLine(const CTextPageLine&) = delete;
  CTextPageLine& operator=(const CTextPageLine&) = delete;

  // Appends `word` (taken over): the box grows and its sequence number is
  // appended.
  void AddWord(CTextPageWord* word);
  // Sets the words' space-after flags, merges neighbouring words that form
  // one run of text and builds the edges and columns.
  void Coalesce();

  // The effective rotation of the first word (0 without words).
  int EffectiveRotation() const;
  // xMin, yMin, xMax, yMax for e 0 to 3.
  double PrimaryStart() const;
  // True when this line sorts before `other` in its block: by base
  // (ascending for rotation 0, 3 and 4 and above, descending for 1 and
  // 2), then by primary start in reading direction.
  bool SortsBefore(const CTextPageLine& other) const;

  CTextPageBlock* block;
  int32_t rot;
  double xMin = 0, xMax = -1, yMin = 0, yMax = -1;
  double base;
  CTextPageWord* words = nullptr;
  CTextPageWord* lastWord = nullptr;
  // One more edge and column than positions.
  std::vector<double> edges;
  std::vector<int32_t> columns;
  int32_t length = 0;
  CTextPageLine* next = nullptr;
  std::vector<int32_t> sequenceNumbers;
};
