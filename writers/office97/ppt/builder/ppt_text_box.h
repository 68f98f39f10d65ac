#pragma once

// CPptTextBox: one text box shape of a slide. The shape container is made
// and numbered by the slide drawing; the text box sets its type, flags,
// anchor and properties and owns the text records of its client text box:
// a TextHeaderAtom (always first), a TextCharsAtom with the whole text and a
// StyleTextPropAtom with one paragraph run per paragraph and one character
// run per run. Paragraphs are separated by "\r", the last one has none.
//
// A run's text marks its paragraph and the box for rebuilding; the texts
// and counts are rebuilt once, when they are next read (the getters below,
// a paragraph's properties or text), when the box is destroyed, or when
// the file saves (FinishRecords), so filling a box costs time in
// proportion to its text rather than to the square of its runs.
//
// Rectangles are {left, top, right, bottom} in master units (8 per point).
// A top-level box gets a client anchor (top, left, right + 16, bottom as
// i16) and left and right insets of 0, a member of a group (a table cell)
// a child anchor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/text_targets.h"
#include "writers/office97/officeart/client_textbox.h"
#include "writers/office97/officeart/sp_container.h"
#include "writers/office97/ppt/ppt_file.h"
#include "writers/office97/ppt/records/document_container.h"

namespace ppt97 {

class PPTTextParagraph;

class CPptTextBox final : public ITextLineTarget,
                          public IPendingRecords,
                          public std::enable_shared_from_this<CPptTextBox> {
 public:
  // `fontContext` gives the runs the document's font collection (may be
  // null: every font index is then 0).
  CPptTextBox(std::shared_ptr<officeart::CSpContainerData> shape, std::shared_ptr<DocumentContainer> fontContext,
              bool member);
  ~CPptTextBox() override;
  CPptTextBox(const CPptTextBox&) = delete;
  CPptTextBox& operator=(const CPptTextBox&) = delete;

  // Slots 0 to 3.
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override;
  int32_t GetZOrder() override { return static_cast<int32_t>(zOrder_); }
  void SetZOrder(int32_t zOrder) override { zOrder_ = static_cast<uint32_t>(zOrder); }
  // Slot 4: a new paragraph; empty when the box is not held by a shared
  // pointer or the lists cannot grow.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  // Slots 5, 6: whole degrees, property 0x0004 as 16.16 fixed point.
  int32_t GetRotation() override { return static_cast<int32_t>(rotation_); }
  void SetRotation(int32_t degrees) override;
  // Slot 8: property 0x0088 = 1 and wrapText square when true (a vertical
  // box always wraps, and the spaces ending its paragraphs are written as
  // ideographic spaces); false does nothing.
  void SetVertical(uint8_t vertical) override;
  // Slot 9: fillColor and the fill style booleans 0x800; the box keeps
  // its size (see KeepBox).
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 11: lineColor.
  void SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // Slot 12: lineWidth in EMU, clamped to 1270..30480, and the line style
  // booleans 0x10001000; the box keeps its size (see KeepBox).
  void SetRuleWidth(float points) override;
  // Slot 13: wrapText (0x0085) msowrapNone when `single` is non-zero, so
  // that a reader's wider substitute font never breaks the page's line;
  // 0, or a vertical box, keeps the box wrapping (msowrapSquare). A box
  // that does not wrap keeps its size (KeepBox): Impress would centre its
  // line where the box was, and a line the substitute font sets narrower
  // than the page's would move right. A horizontal top-level box never
  // told does not wrap either (see FinishRecords).
  void SetSingleLine(uint8_t single) override;

  // fFitShapeToText off (the text booleans 0x00BF, its use bit set): a box
  // that shows, filled or outlined, a box of single lines or a table cell
  // keeps the source's size. The template's boxes fit their text, and Impress shrinks a box
  // that does not wrap to its text, its fill with it, centred where the
  // box was.
  void KeepBox();
  // Property 0x0082 (dyTextTop), the inset in EMU, not clamped.
  void SetTopInset(float points);
  // From now on, when the records are finished, the space before the first
  // paragraph (an absolute spaceBefore) moves into the top inset: a reader
  // such as Impress sets no space above a box's first paragraph, so a line
  // the page placed with it would rise by that much.
  void SetFirstSpaceAsInset() { firstSpaceAsInset_ = true; }
  // One of the insets 0x0081 to 0x0084 in EMU, not clamped.
  void SetInset(uint16_t id, float points);
  // Completes a box that got no paragraph: a StyleTextPropAtom with one
  // paragraph run of count 1 and one 8-point character run of count 1 (no
  // TextCharsAtom). Nothing when the box has a StyleTextPropAtom.
  void SetEmptyText();

  // The StyleTextPropAtom, made (after a TextCharsAtom) when missing.
  std::shared_ptr<StyleTextPropAtom> GetStyleTextProp();
  // The texts and counts are to be rebuilt.
  void MarkForRebuild() { rebuild_ = true; }
  // Rebuilds the marked paragraphs and the TextCharsAtom now.
  void FinishRecords() override;

  const std::shared_ptr<officeart::CSpContainerData>& GetShape() const { return shape_; }
  // The text records, rebuilt first when marked.
  const std::shared_ptr<TextCharsAtom>& GetTextChars();
  const std::shared_ptr<StyleTextPropAtom>& GetStyleTextPropAtom();
  const std::vector<std::shared_ptr<PPTTextParagraph>>& GetParagraphs() const { return paragraphs_; }
  bool IsMember() const { return member_; }

 private:
  officeart::CFoptPropertyList& Properties() { return shape_->shapePrimaryOptions.properties; }
  // Rebuilds the TextCharsAtom and the counts from the paragraphs.
  void RebuildText();
  // Moves the first paragraph's absolute space before into the top inset.
  void MoveFirstSpaceToInset();
  // A box of justified paragraphs (and single lines) ends the justified
  // lines at the source's edge: PowerPoint 97 paragraphs have no right
  // margin, so the box's right inset takes the anchor's allowance and the
  // smallest right indent of those paragraphs (a reader stretches each
  // of their lines to the inset). A box that wraps and also holds a
  // paragraph of several lines set otherwise keeps its insets.
  void EndJustifiedLines();
  // The paragraphs' tabs (PPTTextParagraphProperties::AddTab) as the stops
  // of a TextRulerAtom, the ones Impress reads (from each paragraph's left
  // margin): when every tab reaches its own stop among all of the box's,
  // the box gets the ruler; otherwise the tabs become spaces and the box
  // has no ruler.
  void SettleTabs();

  std::shared_ptr<TextHeaderAtom> textHeader_;
  std::shared_ptr<TextCharsAtom> textChars_;
  std::shared_ptr<StyleTextPropAtom> styleTextProp_;
  std::shared_ptr<TextRulerAtom> ruler_;
  std::vector<std::shared_ptr<PPTTextParagraph>> paragraphs_;
  std::shared_ptr<officeart::CSpContainerData> shape_;
  std::shared_ptr<DocumentContainer> fontContext_;
  uint32_t zOrder_ = 0;
  uint32_t rotation_ = 0;
  bool vertical_ = false;
  // SetSingleLine was called: the box wraps as it said.
  bool wrapChosen_ = false;
  bool member_ = false;
  bool rebuild_ = false;
  bool firstSpaceAsInset_ = false;
};

// Points to EMU (12700 per point) in single precision, rounded half away
// from zero.
int32_t PointsToEmu(float points);

}  // namespace ppt97
