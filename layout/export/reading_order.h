#pragma once

// The paragraphs of a laid-out page in reading order, as the plain-text
// and HTML pages read them: the paragraphs of the page's frames (their
// bands' columns, then their floating lines) and the tables, sorted by
// order number, then from the top, then from the left of the page image.
// A table's cells (each once, rows from the top, cells from the left) take
// the table's place, their paragraphs in a row.

#include <cstdint>
#include <vector>

class CLayoutPage;
class CTextParagraph;

struct ReadingParagraph {
  const CTextParagraph* paragraph = nullptr;
  // Degrees the frame's lines read at on the page image (its direction
  // less the page's /Rotate), 0 to 359.
  int32_t rotation = 0;
  // Whether the paragraph stands in a table cell.
  bool inTable = false;
};

std::vector<ReadingParagraph> ParagraphsInReadingOrder(const CLayoutPage& page);
