#pragma once

// CDocParagraph: the properties of one paragraph record of a Word 97
// story, written as paragraph sprms. Every setter puts a fresh sprm in
// place of the first paragraph sprm of its code (or appends it), so the
// list keeps one entry per code in the order codes were first set. The
// record is held weakly; a setter on a gone record does nothing.

#include <cstdint>
#include <memory>
#include <optional>

#include "layout/export/paragraph_properties_base.h"

namespace doc97 {

struct CPapxRun;
class WordDocumentProperties;

class CDocParagraph final : public CParagraphPropertiesBase {
 public:
  // `behindHairline`: the paragraph stands right behind a hairline (a
  // table's closing paragraph) and gives it the hairline's height: a
  // paragraph without text (a spacer) off its exact line, one with text
  // off its space before, so that the flow keeps the source's height.
  explicit CDocParagraph(const std::shared_ptr<CPapxRun>& paragraph, bool behindHairline = false)
      : paragraph_(paragraph), behindHairline_(behindHairline) {}
  ~CDocParagraph() override = default;

  // Slot 0: sprmPJc and sprmPJc80, both the code.
  void SetAlignment(int32_t alignment) override;
  // Slot 8: sprmPDyaBefore. At a further column's top it counts from the
  // band's top: the first column's lead is a spacer paragraph.
  void SetBoxSpaceBefore(int32_t space) override;
  // Slot 10: sprmPDyaLine, an exact line height (dyaLine negated,
  // fMultLinespace 0).
  void SetBoxLineSpacing(int32_t spacing) override;
  // The paragraph's first run is made: behind a hairline, the hairline's
  // height moves from the line onto the space before.
  void HoldText();
  // Slot 13: sprmPDxaLeft80 and sprmPDxaLeft.
  void SetBoxLeftIndent(int32_t indent) override;
  // Slot 15: sprmPDxaRight80 and sprmPDxaRight.
  void SetBoxRightIndent(int32_t indent) override;
  // Slot 16: sprmPFBiDi 1 when true; false changes nothing.
  void SetRightToLeft(int32_t rightToLeft) override;
  // Slot 17: sprmPDxaLeft1.
  void SetFirstLineIndent(int32_t indent) override;

  // Removes the sprms the setters write (alignment, spacing, indents,
  // direction) from the paragraph.
  static void ClearLayout(CPapxRun& paragraph);
  // Makes a paragraph that only holds a mark (the blank document's own
  // paragraph, a table's closing paragraph, a lone section mark) as low
  // as a Word line can be: an exact 0.7 pt line without spacing, so that
  // it takes no room from the page's flow.
  static void MakeHairline(CPapxRun& paragraph);
  // The height of such a paragraph's line, in twips.
  static constexpr int32_t kHairlineTwips = 14;
  // The story's last paragraph record holding text, or empty.
  static std::shared_ptr<CPapxRun> LastWithText(const WordDocumentProperties& story);

 private:
  void WriteLineSpacing(CPapxRun& paragraph) const;
  void WriteSpaceBefore(CPapxRun& paragraph) const;

  std::weak_ptr<CPapxRun> paragraph_;
  bool behindHairline_ = false;
  bool holdsText_ = false;
  // The line height and space before given, twips.
  std::optional<int32_t> lineSpacing_;
  std::optional<int32_t> spaceBefore_;
};

}  // namespace doc97
