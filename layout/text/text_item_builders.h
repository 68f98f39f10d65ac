#pragma once

// The builders that turn a finished layout tree back into text items: a
// row or root becomes a band, a stack a column, a paragraph node a
// paragraph with its alignment code, a line node a text line that takes
// over its leaves' words. Each builder empties the node it converts and
// answers null for a node without children.

#include <memory>

#include "layout/model/text_band.h"
#include "layout/model/text_column.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/model/text_paragraph.h"

class CLayoutNode;

// A band with one BuildTextColumn per child.
std::shared_ptr<CTextBand> BuildTextBand(CLayoutNode* node);
// A column with one BuildTextParagraph per child.
std::unique_ptr<CTextColumn> BuildTextColumn(CLayoutNode* node);
// A paragraph with one BuildTextLine per child and the node's alignment
// code, computed and stored in the node when it is 0: left and right
// edges aligned on every neighbouring pair (within one average character
// width), the right edge failing only at a shorter last line, or the left
// edge only at the first line of three or more, give 4 (justified) for
// three or more lines and 1 otherwise; left only 1; right only 2; neither
// 3 when all centres align, else 1. One line is compared with the node's
// own rectangle.
std::unique_ptr<CTextParagraph> BuildTextParagraph(CLayoutNode* node);
// A text line holding the words of the node's leaves (the leaves give them
// up) and a copy of its sequence numbers; rectangle and order number zero.
std::unique_ptr<CTextLine> BuildTextLine(CLayoutNode* node);

// Every line node under `node`, depth first in child order, appended to
// the frame's raw lines as a text line whose rectangle is the union of its
// words (zero without words) and whose order number is the largest of its
// words'; the nodes' children are released on the way.
void FlattenLines(CLayoutNode* node, CTextFrame* frame);

// Each line of each paragraph of the column gets the largest order number
// of its words, each paragraph the largest of its lines and the column
// the largest of its paragraphs (0 without children).
void PropagateOrderNumbers(CTextColumn* column);

// The union of the line's words' rectangles (zero without words) and the
// largest of their order numbers, stored in the line.
void SetLineFromWords(CTextLine* line);
