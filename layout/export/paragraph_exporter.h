#pragma once

// CParagraphExporter: one block of lines of the text tree (a paragraph
// item) written into one writer paragraph: the paragraph's bounds and
// z-order, its paragraph properties, then line by line every word as a
// run with its character properties, colours and hyperlink, fitted to the
// width the word had on the page, and the gaps between words as space
// runs of their own.
//
// Two owners make paragraph exporters: the frame box layout (for the word
// blocks of a line box) and the stand-alone text line job. The owner sets
// the export context, the frame rectangle and the cursor box, then runs
// ExportParagraph once. An exporter must be held by a shared pointer: its
// lines lock its own weak reference and throw std::bad_weak_ptr without
// one.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "layout/export/layout_target.h"
#include "layout/export/text_run.h"

class CFrameBoxLayout;
class IWriterHyperlink;
class CLayoutPage;
class CPageExporter;
class CTextLine;
class CTextLineExportJob;
class CTextParagraph;
class CTextWord;
class IParagraphProperties;
class IRunProperties;
class IWriterParagraph;
class IWriterRun;

class CParagraphExporter : public std::enable_shared_from_this<CParagraphExporter> {
 public:
  // With a paragraph: its properties, made once, get SetRightToLeft (0)
  // and SetAlignment (0); a paragraph that gives none throws
  // std::runtime_error("error create Paragraph Properties").
  explicit CParagraphExporter(std::shared_ptr<IWriterParagraph> paragraph);
  ~CParagraphExporter();

  // The owner, weakly held; the rotation is the owner's.
  void SetFrameOwner(const std::shared_ptr<CFrameBoxLayout>& owner);
  void SetLineOwner(const std::shared_ptr<CTextLineExportJob>& owner);

  // Writes the block; false (after nothing, or after bounds and z-order)
  // without paragraph, export context, block or live owner.
  bool ExportParagraph(const CTextParagraph* block);

  // A new paragraph from the owner (the frame layout's paragraph target,
  // else the text line's), or nothing when the owner is gone.
  std::shared_ptr<IWriterParagraph> NewOwnerParagraph();
  // Replaces the paragraph by `paragraph` with fresh properties (as at
  // construction).
  void ReplaceParagraph(std::shared_ptr<IWriterParagraph> paragraph);

  std::weak_ptr<CPageExporter> exporter;
  // Frame rectangle and cursor box in writer units.
  LayoutRect frameRect;
  LayoutRect cursorBox;

  IWriterParagraph* GetParagraph() const { return paragraph_.get(); }
  IParagraphProperties* GetProperties() const { return properties_.get(); }
  const CTextParagraph* GetBlock() const { return block_; }
  int32_t GetRotation() const { return rotation_; }
  // Characters at the start of the block's first line that belong to a
  // label the writer draws itself.
  uint64_t labelLength = 0;

 private:
  bool BuildProperties(CPageExporter& context);
  void ExportLines(CPageExporter& context);
  // One line; `nextLineStart` is the first word of the paragraph's next
  // line (null on the last).
  void ExportLine(CPageExporter& context, const CTextLine& line, const CTextWord* nextLineStart, bool last,
                  uint64_t skip);
  // One word and the space after it; `joined` leaves the space out at a
  // line end that runs on without one, `dropHyphen` the word's last
  // character (a hyphen splitting a word there). Returns the extent carried
  // into the next word.
  float ExportWord(CPageExporter& context, const CTextWord& word, const CTextWord* next, uint32_t lineEnd,
                   uint64_t skip, float carry, bool joined = false, bool dropHyphen = false);
  // A new run, in a hyperlink for a linked run; with `shareLink` a run
  // that goes on with the last run's link goes into that hyperlink (the
  // docx writer's links hold many runs, other writers' one).
  std::shared_ptr<IWriterRun> OpenRun(const TextRun& run, bool shareLink);
  void ExportGapRun(ILayoutTarget& target, TextRun& run);
  // MeasureSpaceWidth, each font, style and size measured once per block.
  float SpaceWidthOf(const CTextWord& word);

  std::shared_ptr<IWriterParagraph> paragraph_;
  // The hyperlink the last run went into, its kind and target: the runs of
  // one link (its words and the spaces between them) share it.
  std::shared_ptr<IWriterHyperlink> link_;
  uint32_t linkKind_ = 0;
  std::wstring linkTarget_;
  std::shared_ptr<IParagraphProperties> properties_;
  std::weak_ptr<CFrameBoxLayout> frameOwner_;
  std::weak_ptr<CTextLineExportJob> lineOwner_;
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

// The run record of a word: style, colours, link (a web address in the
// text becomes a link of kind 1), font names, size on the writer's grid,
// measured widths of its text and of a space (`spaceWidth` when the caller
// measured it already, a negative value to measure it).
TextRun BuildRunRecord(ILayoutTarget& target, const CTextWord& word, float spaceWidth = -1.0f);
// The run record of a word with its extent and gap on the line, given the
// next word (or none), the line-end mode and the characters of a label at
// its start.
TextRun MakeWordRun(ILayoutTarget& target, const CLayoutPage& page, int32_t rotation, const CTextWord& word,
                    const CTextWord* next, uint32_t lineEnd, uint64_t skip, float spaceWidth = -1.0f);
// The width of one space in the word's measuring font, style and size.
float MeasureSpaceWidth(const CTextWord& word);
// Colour, bold, italic, underline, strike, background and shadow.
void ApplyRunStyle(IRunProperties& properties, const TextRun& run);
// ApplyRunStyle, the font name and the font size.
void ApplyRunProperties(ILayoutTarget& target, IRunProperties& properties, const TextRun& run);
