#pragma once

// The text of a laid-out page as RTF. Two ways:
// - the body flow: the page's first upright frame; each of its bands is a
//   section with one newspaper column per band column, each line of a
//   column one paragraph whose indent, exact line height and tab stops
//   reproduce its place on the page, vertical gaps as empty paragraphs of
//   exact height;
// - positioned text: the paragraphs and lines that frames hold besides
//   their bands, and those of the other frames, each in a text box at its
//   place.
// Every word of a line is one run (rtf_run_format.h). Positions are taken
// on the displayed page (device space: points, y down).

#include <cstdint>
#include <string>
#include <vector>

#include "writers/web/rtf/rtf_tables.h"

class CLayoutPage;
class CPageElement;
class CRtfPageOutput;
class CTextBand;
class CTextFrame;
class CTextLine;
class CTextWord;
struct CRtfRunFormat;

// One item of positioned text: a paragraph or a line of a floating line of
// `frame`.
struct RtfPositionedItem {
  const CPageElement* item = nullptr;
  const CTextFrame* frame = nullptr;
};

// The page's first frame that is upright on the page; null when none is.
const CTextFrame* RtfBodyFrame(const CLayoutPage& page);
// The body flow of one page.
void WriteRtfBodyFlow(CRtfPageOutput* output, const CLayoutPage& page);
// The items of positioned text of a page: for every frame, each paragraph
// of its floating lines and, but for the body frame, of its bands, each
// followed by its lines.
std::vector<RtfPositionedItem> CollectRtfPositionedItems(const CLayoutPage& page);
// Positioned text: one text box per item, but none for an upright line,
// whose text its paragraph's box holds.
void WriteRtfPositionedText(CRtfPageOutput* output, const CLayoutPage& page,
                            const std::vector<RtfPositionedItem>& items);

// The paragraph of a line of words at an angle between the axes, centred,
// each word with the blank before it scaled in width to its length and its
// gap along the line on the page.
std::string BuildRtfSlantedLineParagraph(const CTextLine& line, RtfFontTable* fonts, RtfColorTable* colors);

// The section and column definition of one band, `pageWidth` in whole
// points; "\sected" in front for the first band of a page, else
// "\sect\sected\sbknone".
std::string BuildRtfSectionColumns(const CTextBand& band, const CLayoutPage& page, int64_t pageWidth, bool first);
// The columns of one band, each a flow beginning at `startY`.
// The flow's place below the band's longest column (`startY` for a band
// without lines).
float WriteRtfColumns(CRtfPageOutput* output, const CTextBand& band, const CLayoutPage& page, float startY);
// One paragraph per line, from `startY` down, between `leftX` and `rightX`,
// each line's baseline on the page's; FlowY() ends below the last one.
void WriteRtfFlow(CRtfPageOutput* output, const std::vector<const CTextLine*>& lines, const CLayoutPage& page,
                  bool firstColumn, bool inBox, float leftX, float rightX, float startY);

// One line as one paragraph of exact height `lineHeight`.
std::string BuildRtfLineParagraph(const CTextLine& line, const CLayoutPage& page, RtfFontTable* fonts,
                                  RtfColorTable* colors, float leftX, float rightX, float lineHeight, bool firstColumn,
                                  bool absorbedGap, bool inBox, bool noParagraphMark, bool inTable);
// Empty paragraphs filling the gap from `from` down to `to` (10 points
// each, the last one the rest); the first carries a column break when
// asked. *currentY becomes where they end (`to` to the twip) unless `from`
// lies below `to`.
std::string BuildRtfGapParagraphs(float* currentY, bool columnBreak, float from, float to);
// One empty paragraph `height` points high.
std::string BuildRtfSpacerParagraph(bool columnBreak, float height);
// The character scale (at most 1) that lets the line's words, measured in
// their fonts, and the spaces between them fit into `available` points.
float EstimateRtfLineScale(const CTextLine& line, const CLayoutPage& page, float available);
// One run: `spaces` blanks and the word's text, at `scale` of its width;
// with `expandTwips` above 0 the word's last letter (with its marks) is a
// run of its own followed by that much room ("\\expndtw").
std::string BuildRtfRun(const CTextWord& word, RtfFontTable* fonts, RtfColorTable* colors, int spaces, float scale,
                        int32_t expandTwips = 0);
// One blank in the word's font and format (without its link), at `percent`
// of its width.
std::string BuildRtfBlankRun(const CTextWord& word, RtfFontTable* fonts, RtfColorTable* colors, int32_t percent);
// The format of a word's run; new fonts and colours join the tables.
void FillRtfRunFormat(const CTextWord& word, CRtfRunFormat* format, RtfColorTable* colors, RtfFontTable* fonts);
