/*
 * Each command trades a held value for one stored in a paragraph or line, so running it twice
 * restores the first state. For example, a command made with 25 for an indent of 10 leaves 25 in
 * the paragraph and holds 10, and the next exchange puts 10 back. The element pointers are not
 * owned, so the element must still exist whenever an exchange runs.
 */
#include "textedit/layout/engine/paragraph_field_commands.h"

#include <utility>

#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_layout.h"

namespace textedit {

CParagraphFloatCommand::CParagraphFloatCommand(CEditParagraph* paragraph, Field field, float value)
    : CExchangeCommand(ModelReferenceOf(paragraph)), paragraph_(paragraph), field_(field), value_(value) {}

void CParagraphFloatCommand::Exchange() {
  float* target = nullptr;
  switch (field_) {
    case kFirstLineIndent:
      target = &paragraph_->firstLineIndent;
      break;
    case kLeftIndent:
      target = &paragraph_->leftIndent;
      break;
    case kRightIndent:
      target = &paragraph_->rightIndent;
      break;
    case kSpaceBefore:
      target = &paragraph_->spaceBefore;
      break;
    case kOffsetToNext:
      target = &paragraph_->offsetToNext;
      break;
  }
  // A field value outside the cases leaves target null, and the exchange then changes nothing.
  if (target) std::swap(*target, value_);
}

CSetRectFieldCommand::CSetRectFieldCommand(CEditParagraph* paragraph, const CPdfiumRect& value)
    : CExchangeCommand(ModelReferenceOf(paragraph)), paragraph_(paragraph), value_(value) {}

void CSetRectFieldCommand::Exchange() { std::swap(paragraph_->bounds, value_); }

// Gives the address of the field inside the paragraph, not of the held rectangle, so it identifies
// which paragraph's bounds are exchanged.
const void* CSetRectFieldCommand::GetSwappedField() const { return &paragraph_->bounds; }

CSwapParagraphBoxCommand::CSwapParagraphBoxCommand(CEditParagraph* paragraph, const CPdfiumRect& box)
    : CExchangeCommand(ModelReferenceOf(paragraph)), paragraph_(paragraph), box_(box) {}

// Not a plain swap: the box kept for the way back is the reported extent, which need not equal the
// stored bounds. It has to be read before bounds is overwritten.
void CSwapParagraphBoxCommand::Exchange() {
  const CPdfiumRect had = GetElementExtent(paragraph_);
  paragraph_->bounds = box_;
  box_ = had;
}

CSetLineSpaceBeforeCommand::CSetLineSpaceBeforeCommand(CEditLine* line, float value)
    : CExchangeCommand(ModelReferenceOf(line)), line_(line), value_(value) {}

void CSetLineSpaceBeforeCommand::Exchange() { std::swap(line_->spaceBefore, value_); }

CSetLineOffsetToNextCommand::CSetLineOffsetToNextCommand(CEditLine* line, float value)
    : CExchangeCommand(ModelReferenceOf(line)), line_(line), value_(value) {}

void CSetLineOffsetToNextCommand::Exchange() { std::swap(line_->offsetToNext, value_); }

CRefreshLineBoundsCommand::CRefreshLineBoundsCommand(CEditLine* line, const CPdfiumRect& value)
    : CExchangeCommand(ModelReferenceOf(line)), line_(line), value_(value) {}

// The old bounds are fetched through GetElementBounds before the write, because reading
// line_->bounds directly could pick up a cache that is not valid.
void CRefreshLineBoundsCommand::Exchange() {
  const CPdfiumRect had = GetElementBounds(line_);
  line_->bounds = value_;
  value_ = had;
}

}  // namespace textedit
