#pragma once

// CParagraphExporter: one block of lines of the text tree (a paragraph
// item) written into one writer paragraph: the paragraph's bounds and
// z-order, its paragraph properties, then line by line every word as a
// run with its character properties, colours and hyperlink, fitted to the
// width the word had on the page, and the gaps between words as space
// runs of their own.
//
// Two owners make paragraph exporters, through the paragraph-owner
// interface: the frame box layout (for the word blocks of a line box) and
// the stand-alone text line job. The owner makes the exporter with the
// export context and itself, sets the frame rectangle and the cursor box,
// then runs ExportParagraph once; the exporter asks the owner for spacer
// paragraphs and takes its rotation.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "layout/export/layout_target.h"
#include "layout/export/text_run.h"

class IParagraphOwner;
class IWriterHyperlink;
class CLayoutPage;
class CTextLine;
class CTextParagraph;
class CTextWord;
class IParagraphProperties;
class IRunProperties;
class IWriterParagraph;
class IWriterRun;
struct CExportContext;
struct ParagraphRecord;

class CParagraphExporter {
 public:
  // With a paragraph: its properties, made once, get SetRightToLeft (0)
  // and SetAlignment (0); a paragraph that gives none throws
  // std::runtime_error("error create Paragraph Properties"). The
  // rotation is the owner's at construction.
  CParagraphExporter(const CExportContext& context, IParagraphOwner& owner,
                     std::shared_ptr<IWriterParagraph> paragraph);
  ~CParagraphExporter();
  CParagraphExporter(const CParagraphExporter&) = delete;
  CParagraphExporter& operator=(const CParagraphExporter&) = delete;

  // Writes the block; false (after nothing, or after bounds and z-order)
  // without paragraph, the context's target and page, or block.
  bool ExportParagraph(const CTextParagraph* block);

  // A new paragraph from the owner, or nothing when it has none.
  std::shared_ptr<IWriterParagraph> NewOwnerParagraph();
  // Replaces the paragraph by `paragraph` with fresh properties (as at
  // construction).
  void ReplaceParagraph(std::shared_ptr<IWriterParagraph> paragraph);

  // Hands `record` to the paragraph properties: alignment, line spacing,
  // the space before (with spacer paragraphs from the owner for large
  // spaces), direction, indents and the list label, whose length (the
  // characters the writer draws itself) becomes labelLength.
  void ApplyParagraphRecord(ILayoutTarget& target, const ParagraphRecord& record);
  void ApplySpaceBefore(ILayoutTarget& target, const ParagraphRecord& record);

  // Frame rectangle and cursor box in writer units.
  LayoutRect frameRect;
  LayoutRect cursorBox;
  // The block's lines keep the source's pitch however close the block
  // starts to its frame (see ComputeLineSpacing).
  bool keepFramePitch = false;
  // Its box line spacing keeps the source's pitch where what the block then
  // runs past its extent is less than this room above it (writer units, 0
  // none); boxOvershoot is set to that length, for the owner to take from
  // the room or its cursor.
  int32_t boxPitchRoom = 0;
  int32_t boxOvershoot = 0;
  // When set, gives the block's frame space before from the one the
  // source's gap gives and the block's frame line spacing; the values
  // written are kept in the written* fields.
  std::function<int32_t(int32_t spaceBefore, int32_t spacing)> frameSpaceBeforeFor;
  int32_t writtenFrameSpaceBefore = 0;
  int32_t writtenFrameLineSpacing = 0;
  int64_t writtenLines = 0;
  // The cursor box is a presentation table cell the block must fit in
  // (see FitRecordToCell).
  bool cellFrame = false;
  // Points the owner's box reaches past the frame's line end (a
  // presentation text box's allowance for wider glyphs); with it a
  // justified block ends its lines at the source's edge (see
  // PlanJustifiedLines).
  float boxAllowance = 0.0f;
  // Points a word-processing print sets the owner's text below the top of
  // its box (a table cell's top border): the runs' baseline raise counts
  // them.
  float printOffset = 0.0f;

  IWriterParagraph* GetParagraph() const { return paragraph_.get(); }
  IParagraphProperties* GetProperties() const { return properties_.get(); }
  const CTextParagraph* GetBlock() const { return block_; }
  int32_t GetRotation() const { return rotation_; }
  // Characters at the start of the block's first line that belong to a
  // label the writer draws itself.
  uint64_t labelLength = 0;

 private:
  bool BuildProperties();
  // A justified block in a box `boxAllowance` wider than its frame: the
  // right indent moves its lines' end to the block's edge, and the word
  // spaces of each line give up as much as the line needs to keep that
  // allowance as room (all of it for a line that wraps on, what the last
  // line lacks), so that Impress stretches the lines to the source's edge
  // and breaks them where it would before. A docx or Word 97 block's box
  // indent keeps the allowance (the last word's space) past the block's edge:
  // its lines' spaces give it up and the indent takes it back but a
  // point. Nothing changes when a line ends in a break or its spaces
  // cannot give that much.
  void PlanJustifiedLines(ILayoutTarget& target, ParagraphRecord& record);
  // The right indent of a planned justified block, once its lines are out.
  void FinishJustifiedLines(ILayoutTarget& target);
  void ExportLines();
  // A PowerPoint 97 block that is not stretched and has no label tab: each
  // gap of one and a half spaces or more on the page becomes a tab to a
  // left stop at the next word's start (IParagraphProperties::AddTab), so
  // that columns (an unruled table's) start where the page has them rather
  // than within half a space of it; nothing when a tab would stop short of
  // its word at another line's stop, or for a hanging first line.
  void PlanTabStops(const std::vector<const CTextLine*>& lines);
  // One line; `nextLineStart` is the first word of the paragraph's next
  // line (null on the last).
  void ExportLine(const CTextLine& line, const CTextWord* nextLineStart, bool last, uint64_t skip,
                  float squeeze = 0.0f);
  // One word and the space after it; `joined` leaves the space out at a
  // line end that runs on without one, `dropHyphen` the word's last
  // character (a hyphen splitting a word there). Returns the extent carried
  // into the next word.
  float ExportWord(const CTextWord& word, const CTextWord* next, uint32_t lineEnd, uint64_t skip, float carry,
                   bool joined = false, bool dropHyphen = false, float squeeze = 0.0f);
  // A new run, in a hyperlink for a linked run; with `shareLink` a run
  // that goes on with the last run's link goes into that hyperlink (the
  // docx writer's links hold many runs, other writers' one).
  std::shared_ptr<IWriterRun> OpenRun(const TextRun& run, bool shareLink);
  // The space run after a word; `pageGap` is the gap to the next word on
  // the page, `wordFollows` whether one follows on the line.
  void ExportGapRun(ILayoutTarget& target, TextRun& run, float pageGap, bool wordFollows);
  // MeasureSpaceWidth, each font, style and size measured once per block.
  float SpaceWidthOf(const CTextWord& word);
  // narrowed_ for the block's lines, once for the justified-line plan and
  // the lines' runs alike: the words of a PowerPoint 97 block (one that is
  // not turned) that the print's font draws wider than the page, with the
  // smaller size each is written at (NarrowedWordSize). Empty for other
  // writers.
  void NarrowWords(ILayoutTarget& target);
  // Adds a line's narrowed words: words joined without a blank (a bracket
  // or comma in another font) as one piece, at one size, so that the piece
  // stays one word in the print.
  void NarrowLineWords(ILayoutTarget& target, const std::vector<const CTextWord*>& words);
  // Points each word space of the block's lines gives up (see
  // PlanJustifiedLines); empty when none do.
  std::vector<float> squeezes_;
  // Per line: the points its spaces gave up, and its room before the
  // block's edge; the line being exported; the block's edge short of the
  // frame's (writer units).
  std::vector<float> taken_;
  std::vector<float> lineSlack_;
  // Per line of a planned PowerPoint 97 justified block: the share of
  // their size its spaces are set at (below 1 where single spaces would set
  // the line past the block's edge).
  std::vector<float> spaceShares_;
  // The block's narrowed words (see NarrowWords).
  std::unordered_map<const CTextWord*, float> narrowed_;
  size_t line_ = 0;
  // Points the current line ends before the block's end.
  float lineRoom_ = 0.0f;
  // The share of its extents a cell's words and gaps keep (CellLineScale).
  float cellLineScale_ = 1.0f;
  // Points the current line's space runs fell short of their gaps where
  // the writer takes whole spaces (PowerPoint 97), and whether one of its
  // gaps took more than one space.
  float gapOwed_ = 0.0f;
  bool gapWidened_ = false;
  // The block's list label is followed by a tab (see ExportLines), and the
  // gap being written is the label's.
  bool labelTab_ = false;
  bool labelGap_ = false;
  // The words of a PowerPoint 97 block followed by a tab to a stop at the
  // next word, with the tab's start and stop (see PlanTabStops), and the
  // one of the gap being written.
  std::unordered_map<const CTextWord*, std::pair<int32_t, int32_t>> tabbed_;
  std::optional<std::pair<int32_t, int32_t>> columnTab_;
  // Where the paragraph's tab stops count from, in writer units from the
  // frame's left edge; none for a hanging first line.
  std::optional<int32_t> tabOrigin_;
  // Whether a line of the block had such a gap: its paragraph is then
  // set left-aligned, so that Impress does not stretch the rows.
  bool blockWidened_ = false;
  // Per line, the points its runs are raised in a word-processing print
  // (see ExactLineBaselineRaises), and the current line's.
  std::vector<float> lineRaises_;
  float lineRaise_ = 0.0f;
  int32_t justifiedEnd_ = 0;

  const CExportContext& context_;
  IParagraphOwner& owner_;
  std::shared_ptr<IWriterParagraph> paragraph_;
  // The hyperlink the last run went into, its kind and target: the runs of
  // one link (its words and the spaces between them) share it.
  std::shared_ptr<IWriterHyperlink> link_;
  uint32_t linkKind_ = 0;
  std::wstring linkTarget_;
  std::shared_ptr<IParagraphProperties> properties_;
  const CTextParagraph* block_ = nullptr;
  int32_t rotation_ = 0;
  struct SpaceKey {
    std::wstring font;
    uint8_t style;
    float size;
    bool operator<(const SpaceKey& other) const {
      return std::tie(font, style, size) < std::tie(other.font, other.style, other.size);
    }
  };
  std::map<SpaceKey, float> spaceWidths_;
};
