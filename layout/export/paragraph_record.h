#pragma once

// Paragraph properties from the geometry of a block and of its first two
// lines: alignment, direction, first-line and left and right indents, line
// spacing, the space before the paragraph (with empty spacer paragraphs
// for large spaces), and for the docx writer the list number or bullet
// label that the writer draws itself. Spacing and indents are computed
// against the frame rectangle and against the cursor box of the owner;
// the presentation writers use the first set, the word-processing
// writers the second.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "layout/export/layout_target.h"
#include "layout/export/list_label.h"

class CLayoutPage;
class CTextLine;
class CTextParagraph;
class CTextWord;

struct ParagraphRecord {
  // Indents in writer units; spacings, the gap and the spaces before in
  // text-spacing units.
  int32_t firstLineIndent = 0;
  int32_t frameLineSpacing = 0;
  int32_t lineGap = 0;
  int32_t frameLeftIndent = 0;
  int32_t frameRightIndent = 0;
  int32_t frameSpaceBefore = 0;
  int32_t boxLineSpacing = 0;
  int32_t boxLeftIndent = 0;
  int32_t boxRightIndent = 0;
  uint8_t rightToLeft = 0;
  int32_t boxSpaceBefore = 0;
  // Writer units the block runs past its source extent where it keeps its
  // box line pitch (see ComputeLineSpacing).
  int32_t boxOvershoot = 0;
  // The block's distance from its box's start in the source, in
  // text-spacing units: with `boxSpaceBefore` it tells where the writer's
  // first line starts against the source's block.
  int32_t sourceBoxSpaceBefore = 0;
  std::shared_ptr<CNumberingLabel> numbering;
  std::shared_ptr<CBulletLabel> bullet;
};

// The first word on the baseline most of a line's characters stand on
// (upright words that are not shifted from it); null when there is none.
const CTextWord* MainBaselineWord(const CTextLine& line);

// The distance from the reference rectangle's line start to the line's,
// positive when the line starts further along, for rotation `r` (0..359)
// and direction.
int32_t LeadingIndent(const LayoutRect& line, const LayoutRect& reference, int32_t r, bool rightToLeft);
// The distance from the paragraph's line end to the reference's.
int32_t TrailingIndent(const LayoutRect& reference, const LayoutRect& paragraph, int32_t r, bool rightToLeft);

ParagraphRecord ComputeParagraphRecord(ILayoutTarget& target, const CLayoutPage& page, const CTextParagraph& block,
                                       const LayoutRect& frame, int32_t rotation, const LayoutRect& box,
                                       bool keepFramePitch = false, int32_t boxPitchRoom = 0);
// A word processor sets each line of exact spacing with its baseline four
// fifths of the spacing below the line's top, whatever the font's own
// ascent: per line of `block` (its non-empty entries in order), the points
// its runs are raised (negative: lowered) so that its baseline lands on the
// source's, given the `record` the block is written with and the
// `printOffset` points the print sets the box's text below the box's top
// (a table cell's top border). The first `labelLength` characters of the
// first line are a list label the writer draws itself: its words (a
// bullet the source raises) do not set the line's baseline. Upright text
// only (empty otherwise); 0 for a line that cannot be measured or whose
// move would pass half its font size.
std::vector<float> ExactLineBaselineRaises(ILayoutTarget& target, const CTextParagraph& block,
                                           const ParagraphRecord& record, float printOffset = 0.0f,
                                           uint64_t labelLength = 0);
// A presentation table cell holds its paragraph without growing or
// breaking words: the frame line spacing gives up what the block's last
// line reaches below the cell (`frame`), and the left indent keeps the
// widest line, 3 points and a hundredth of it inside the cell. Upright
// text only.
void FitRecordToCell(ParagraphRecord& record, ILayoutTarget& target, const CLayoutPage& page,
                     const CTextParagraph& block, const LayoutRect& frame);
// The smallest share CellLineScale narrows a cell's lines to: letters
// pressed closer overlap in the print.
constexpr float kMinCellLineScale = 0.85f;
// The share of their extents that lets a presentation table cell's lines,
// with their allowance (see FitRecordToCell), fit its width `frame`: below
// 1 where the widest line does not (a word the page boxes in a ruling at
// its glyphs' edges, narrower than its advance), so that Impress does not
// wrap its last letters onto a line of their own; 1 where they fit or
// would be pressed below kMinCellLineScale.
float CellLineScale(ILayoutTarget& target, const CLayoutPage& page, const CTextParagraph& block,
                    int32_t firstLineIndent, const LayoutRect& frame);
// The inter-line gap and both line spacings of a block of `lines` lines.
// A block closer to its frame's start than its line gap shares what space
// it has before it among its lines; with `keepFramePitch` its frame line
// spacing stays the source's pitch instead (a block alone in its box, with
// nothing after it that its last line's gap would push down). Where what
// the block would run past its extent with the source's pitch is less
// than `boxPitchRoom` (the height of a spacer above it), its box line
// spacing keeps that pitch and the length is its boxOvershoot. With
// `nearestPitch` the frame line spacing is rounded to the nearest unit
// instead of cut.
void ComputeLineSpacing(ParagraphRecord& record, const LayoutRect& paragraph, const LayoutRect& first,
                        int32_t lines, const LayoutRect& second, int32_t r, bool keepFramePitch = false,
                        int32_t boxPitchRoom = 0, bool nearestPitch = false);

// A one-line list item (a numbering or bullet label in `record`) hangs its
// label: the left indent moves to where the line's text after the label
// starts, and the first line goes back by as much, so the label prints at
// the line's start and the text where the source has it.
void HangSingleLineLabel(ParagraphRecord& record, ILayoutTarget& target, const CLayoutPage& page,
                         const CTextLine& line, int32_t rotation);

// The numbering or bullet label of a numbered or bulleted block.
void BuildListLabel(const CTextParagraph& block, ParagraphRecord& record, ILayoutTarget& target,
                    const CLayoutPage& page, const CTextLine& firstLine, int32_t rotation);
// Where a label of `length` characters ends on the line: its extent from
// the line start and the gap after it, in points; (0, 0) when the end is
// not found.
std::pair<float, float> LocateLabelEnd(uint64_t length, const CTextLine& line, int32_t rotation,
                                       const CLayoutPage& page);
