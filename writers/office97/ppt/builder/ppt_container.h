#pragma once

// CPptContainer: one segment of a text-frame line, a top-level text box of
// its own; its rectangle, stacking order, paragraphs and text flow are the
// text box's. A table inside a segment is a top-level table of the slide.

#include <memory>

#include "layout/export/text_targets.h"
#include "writers/office97/ppt/builder/ppt_slide_drawing.h"
#include "writers/office97/ppt/builder/ppt_table.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"

namespace ppt97 {

class CPptContainer final : public IBoxTarget {
 public:
  CPptContainer(std::shared_ptr<CPptSlideDrawing> slide, std::shared_ptr<CPptTextBox> textBox)
      : slide_(std::move(slide)), textBox_(std::move(textBox)) {}
  ~CPptContainer() override = default;

  void SetBounds(const LayoutRect& bounds) override { textBox_->SetBounds(bounds); }
  LayoutRect GetBounds() override { return textBox_->GetBounds(); }
  int32_t GetZOrder() override { return textBox_->GetZOrder(); }
  void SetZOrder(int32_t zOrder) override { textBox_->SetZOrder(zOrder); }
  std::shared_ptr<IWriterParagraph> NewParagraph() override { return textBox_->NewParagraph(); }
  std::shared_ptr<ITableTarget> NewTable() override;
  void SetTrailingSpace(int32_t) override {}
  void SetVertical(uint8_t vertical) override { textBox_->SetVertical(vertical); }
  void SetLineExtent(int32_t) override {}
  void SetSingleLine(uint8_t single) override { textBox_->SetSingleLine(single); }

  const std::shared_ptr<CPptTextBox>& GetTextBox() const { return textBox_; }

 private:
  std::shared_ptr<CPptSlideDrawing> slide_;
  std::shared_ptr<CPptTextBox> textBox_;
};

// The segment's box spans the table too, so it is wider than its text: the
// text box wraps again, since a reader centres the one line of a wide box
// that does not wrap.
inline std::shared_ptr<ITableTarget> CPptContainer::NewTable() {
  if (!slide_) return nullptr;
  textBox_->SetSingleLine(0);
  return slide_->CreateTableObject();
}

}  // namespace ppt97
