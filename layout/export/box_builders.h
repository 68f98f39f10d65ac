#pragma once

// Building the text boxes of a frame, and the two measurements the text
// exporters take from a container: how far the last word may reach past
// the line end (line allowance) and how much room the first word needs
// before the line (flow allowance).

#include <memory>

#include "layout/export/container_boxes.h"
#include "layout/export/leaf_boxes.h"

class CTextBand;
class CTextColumn;

// Adds one word box per block of `line` whose rectangle is not empty.
void AddWordBoxes(CLineBox& box, const CTextColumn& line, const CTextFrame* frame, const CLayoutPage* page);

// A line box for `line` (z-order its order number) with its word boxes.
// With `decoration` it copies the line's fill, rule colour and rule width,
// and a line that shows a decoration takes its own rectangle at once.
std::shared_ptr<CLineBox> BuildLineBox(const CTextColumn& line, const CTextFrame* frame, const CLayoutPage* page,
                                       bool decoration);

// A paragraph box for `paragraph` holding a line box (without
// decoration) for each of its lines that has word boxes.
std::shared_ptr<CParagraphBox> BuildParagraphBox(const CTextBand& paragraph, const CTextFrame* frame,
                                                 const CLayoutPage* page);

// The word child whose line-end edge lies nearest the container's (the
// first of equal distances); null when no word child has a rectangle and
// a line.
const CWordBox* FindLineEndWord(const CExportBox& container);

// Points the line end may move: half the size of the last word of the
// line-end block's first line when that block ends within that much of
// the container's end, else 0; 3.0 without such a block.
float LineAllowance(const CExportBox& container);
// Points the flow start may move: half the height of the first line of
// the first word child; 0 for a child without lines, or with one line
// while the container has one child; 12.0 in every other case.
float FlowAllowance(const CExportBox& container);
