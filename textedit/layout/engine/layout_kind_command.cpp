/*
 * Swaps the paragraph's layout kind with the held value; a second exchange restores it.
 */
#include "textedit/layout/engine/layout_kind_command.h"

#include <utility>

#include "textedit/layout/engine/base_line_direction.h"

namespace textedit {

void CSetLayoutKindCommand::Exchange() { std::swap(paragraph_->layoutKind, value_); }

}  // namespace textedit
