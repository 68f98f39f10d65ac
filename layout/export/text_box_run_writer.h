#pragma once

// CTextBoxRunWriter: one run of a sheet text box: a word's text and the
// spaces after it, with its font, colour, style and size.

#include <cstdint>
#include <memory>

class CTextWord;
class ISheetRunProperties;
class ISheetTextBoxRun;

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
