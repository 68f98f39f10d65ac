#pragma once

// CPptxTextBox: a line or block of slide text: a "p:sp" marked as a text
// box with a rectangle geometry, no fill or line unless asked for, and a
// text body without insets (but the bottom one) that grows with its text.
// Until its first paragraph it holds one empty paragraph, so that its text
// body is never without one. A box whose every word carries one and the
// same link is, when it is let go, linked as a whole (its runs then carry
// none): Impress draws each linked run as a field, which loses the run's
// spacing and size, so that a linked line breaks apart in its print.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class CPptxParagraph;
class CPptxSlidePart;

namespace dml {
class CNonVisualDrawingProps;
class CShapeProperties;
}
namespace pml {
class CShape;
}

class CPptxTextBox : public CStoredPlacement<ITextLineTarget> {
 public:
  // Writes the text box into `shape` with the id `id` ("Text Box" + id).
  CPptxTextBox(std::shared_ptr<pml::CShape> shape, std::shared_ptr<CPptxSlidePart> slide, uint64_t id);
  // Moves a link that every word shares onto the box (see above).
  ~CPptxTextBox() override;

  // The box in EMU, turned for the rotation set before.
  void SetBounds(const LayoutRect& bounds) override;
  // A further paragraph of the text body.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  int32_t GetRotation() override { return rotation_; }
  // "rot" of the transform; a later SetBounds takes it into account. A box
  // turned between the axes keeps its size (no fit to its text).
  void SetRotation(int32_t degrees) override;
  uint8_t IsVertical() override { return 0; }
  // East Asian vertical text ("eaVert"); nothing for 0.
  void SetVertical(uint8_t vertical) override;
  // A solid fill (replacing an earlier one).
  void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // The outline's colour; only after SetRuleWidth made the outline.
  void SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) override;
  // A new outline of that width (negative widths as 0).
  void SetRuleWidth(float points) override;
  // A box of one-line paragraphs does not wrap ("wrap" "none"): a wider
  // substitute font runs past the box's end instead of breaking the line.
  // It keeps its size (no fit to its text): Impress would fit it about its
  // centre and move the line sideways by half what its font sets wider or
  // narrower than the page.
  void SetSingleLine(uint8_t single) override;

 private:
  std::shared_ptr<dml::CShapeProperties> ShapeProperties();
  // Takes the fit to the text off the body, so the box keeps its size.
  void KeepBox();
  // The link of the whole box: when every run with more than spaces
  // carries the same click hyperlink, the runs' links go and the box's
  // non-visual properties take it.
  void LinkWholeBox();

  std::shared_ptr<CPptxSlidePart> slide_;
  std::shared_ptr<pml::CShape> shape_;
  std::shared_ptr<dml::CNonVisualDrawingProps> nonVisual_;
  std::vector<std::shared_ptr<CPptxParagraph>> paragraphs_;
  int32_t rotation_ = 0;
  // The empty paragraph the text body holds until the first real one.
  bool placeholderParagraph_ = false;
};

// "Text Box" / "Image" / ... followed directly by the id.
std::wstring ItemName(const wchar_t* word, uint64_t id);
