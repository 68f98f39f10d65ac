/*
 * Each exchange swaps the field with the held value, so the command then holds the old value and
 * the next exchange puts it back: an indent of 0 and a held 18 become 18 and 0, then 0 and 18
 * again.
 */
#include "textedit/layout/field_commands.h"

#include <utility>

#include "textedit/layout/edit_records.h"

namespace textedit {

void CSetRectFieldCommand::Exchange() { std::swap(*field_, value_); }

void CSetFloatFieldCommand::Exchange() { std::swap(*field_, value_); }

// The field's address is taken here, so the paragraph must not be null and must stay in place
// while the command can run.
CSetFirstLineIndentCommand::CSetFirstLineIndentCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph,
                                                       float value)
    : CSetFloatFieldCommand(std::move(model), &paragraph->firstLineIndent, value) {}

CSetLeftIndentCommand::CSetLeftIndentCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph,
                                             float value)
    : CSetFloatFieldCommand(std::move(model), &paragraph->leftIndent, value) {}

CSetRightIndentCommand::CSetRightIndentCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph,
                                               float value)
    : CSetFloatFieldCommand(std::move(model), &paragraph->rightIndent, value) {}

void CSetLayoutKindCommand::Exchange() { std::swap(paragraph_->layoutKind, value_); }

}  // namespace textedit
