/*
 * Swaps a paragraph's layout kind with the value the command holds.
 */
#include "textedit/layout/layout_kind_command.h"

#include <utility>

#include "textedit/layout/base_line_direction.h"

namespace textedit {

void CSetLayoutKindCommand::Exchange() { std::swap(paragraph_->layoutKind, value_); }

}  // namespace textedit
