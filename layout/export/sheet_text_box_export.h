#pragma once

// Sheet text boxes and the small run writers of the sheet side: a text
// line anchored to a cell becomes a text box whose runs are the line's
// words, each followed by as many spaces as fit the gap to the next word;
// the words of a cell's text become the cell's rich-text runs.

#include <cstdint>
#include <memory>

class CSheetExporter;
class CTextLine;
class CTextWord;
class ISheetRunProperties;
class ISheetTextBoxRun;
class ISheetTextBoxTarget;
class ITextRun;
struct CSheetAnchor;

class CSheetTextBoxExportJob {
 public:
  explicit CSheetTextBoxExportJob(std::shared_ptr<ISheetTextBoxTarget> target) : target_(std::move(target)) {}

  // Writes the text box of `record` as object `number`: SetName ("TextBox
  // " + number), SetId, SetBounds (when the exporter has a page),
  // SetAnchor, then the line's words. False when the record has no
  // element, the job no target, or the exporter is gone or has no
  // workbook.
  bool ExportTextBox(const CSheetAnchor& record, uint64_t number);

  std::weak_ptr<CSheetExporter> exporter;

 private:
  void WriteTextBoxWords(const CTextLine& line);
  void WriteTextBoxWord(const CTextWord* word, int32_t spaces);

  std::shared_ptr<ISheetTextBoxTarget> target_;
};

// One run of a text box.
class CTextBoxRunWriter {
 public:
  // Makes the run's properties (NewRunProperties).
  explicit CTextBoxRunWriter(std::shared_ptr<ISheetTextBoxRun> run);
  // The word's text and `spaces` spaces with its font, colour, style and
  // size in hundredths of a point; nothing without word or properties.
  void WriteWord(const CTextWord* word, int32_t spaces);

 private:
  std::shared_ptr<ISheetTextBoxRun> run_;
  std::shared_ptr<ISheetRunProperties> properties_;
};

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
