/*
 * Delays making a slide text box until a paragraph is wanted, then sends later paragraphs to that
 * same box.
 */
#include "writers/pptx/pptx_container.h"

#include "layout/export/table_targets.h"

CPptxContainer::CPptxContainer(std::shared_ptr<ILayoutPage> owner) : owner_(std::move(owner)) {}

std::shared_ptr<IWriterParagraph> CPptxContainer::NewParagraph() {
  if (!textBox_) {
    if (!owner_) return nullptr;
    textBox_ = owner_->AddTextLine();
    if (!textBox_) return nullptr;
    // Copied once: values set later stay in the container.
    textBox_->SetBounds(bounds_);
    textBox_->SetZOrder(zOrder_);
    textBox_->SetVertical(vertical_);
    textBox_->SetSingleLine(singleLine_);
  }
  return textBox_->NewParagraph();
}

std::shared_ptr<ITableTarget> CPptxContainer::NewTable() { return owner_ ? owner_->AddTable() : nullptr; }
