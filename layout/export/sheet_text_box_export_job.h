#pragma once

// Sheet text boxes: a text line anchored to a cell becomes a text box
// whose runs are the line's words, each followed by as many spaces as fit
// the gap to the next word.

#include <cstdint>
#include <memory>

class CTextLine;
class CTextWord;
class ISheetTextBoxTarget;
struct CExportContext;
struct CSheetAnchor;

class CSheetTextBoxExportJob {
 public:
  CSheetTextBoxExportJob(const CExportContext& context, std::shared_ptr<ISheetTextBoxTarget> target)
      : context_(context), target_(std::move(target)) {}

  // Writes the text box of `record` as object `number`: SetName ("TextBox
  // " + number), SetId, SetBounds (when the context has a page),
  // SetAnchor, then the line's words. False when the record has no
  // element, the job no target, or the context no workbook.
  bool ExportTextBox(const CSheetAnchor& record, uint64_t number);

 private:
  void WriteTextBoxWords(const CTextLine& line);
  void WriteTextBoxWord(const CTextWord* word, int32_t spaces);

  const CExportContext& context_;
  std::shared_ptr<ISheetTextBoxTarget> target_;
};
