#pragma once

// CDocTextBody: a paragraph of text in one story of a Word 97 document:
// the main text or the text-box text of the Word file object (document
// bound), or a story of its own such as a table cell's (story bound). It
// hands out the paragraph's properties (on the paragraph record current
// when the body was made) and runs; it writes no text itself.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

namespace doc97 {

class CDocParagraph;
struct CFaceAnswer;
class CWordFile;
class WordDocumentProperties;
struct CPapxRun;

class CDocTextBody final : public CStoredPlacement<IWriterParagraph> {
 public:
  // Document bound: the text-box story with `inTextBox`, else the main
  // text; `inTable` marks table text of the main text.
  CDocTextBody(const std::shared_ptr<CWordFile>& file, bool inTextBox, bool inTable);
  // Story bound (table text); `fontFile` gives runs the font table.
  explicit CDocTextBody(const std::shared_ptr<WordDocumentProperties>& story,
                        const std::shared_ptr<CWordFile>& fontFile = nullptr);
  ~CDocTextBody() override = default;

  // Slots 0 to 3: stored (CStoredPlacement).
  // Slot 4: the paragraph's properties; empty when its record is gone.
  std::shared_ptr<IParagraphProperties> NewProperties() override;
  // Slot 5: a new run with the enclosure kind (0 none, 1 circle, 2 square,
  // 3 triangle, 4 diamond); empty when document and story are gone.
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  // Slot 6: no hyperlinks.
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override { return nullptr; }
  // Slot 8: nothing to complete.
  std::shared_ptr<void> Finish() override { return nullptr; }

  // The paragraph stands right behind a hairline (a table's closing
  // paragraph), whose height its properties give up.
  void SetBehindHairline() { behindHairline_ = true; }

 private:
  std::weak_ptr<CWordFile> file_;
  std::weak_ptr<WordDocumentProperties> story_;
  std::weak_ptr<CWordFile> fontFile_;
  std::weak_ptr<CPapxRun> paragraph_;
  // The properties handed out last, told when the first run is made.
  std::shared_ptr<CDocParagraph> properties_;
  // The face its runs' properties answered last.
  std::shared_ptr<CFaceAnswer> faces_;
  bool inTextBox_ = false;
  bool inTable_ = false;
  bool behindHairline_ = false;
};

}  // namespace doc97
