/*
 * Each command exchanges one field of a line or run with its held value, so the same step applies
 * and reverts it. GetSwappedField gives the address of the very field exchanged.
 */
#include "textedit/layout/engine/line_field_commands.h"

#include <utility>

#include "textedit/layout/engine/base_line_direction.h"

namespace textedit {

void CSetLineSpacingCommand::Exchange() {
  // Any field other than kSpaceBefore selects offsetToNext.
  std::swap(field_ == kSpaceBefore ? line_->spaceBefore : line_->offsetToNext, value_);
}

void CSetLineBoundsCommand::Exchange() { std::swap(line_->bounds, value_); }

const void* CSetLineBoundsCommand::GetSwappedField() const { return &line_->bounds; }

// Only the line's owner pointer changes here, not any paragraph's list of lines.
void CSetLineOwnerCommand::Exchange() { std::swap(line_->paragraph, value_); }

float& CSetItemWidthCommand::Swapped() const { return field_ == kWidth ? run_->width : run_->fitted; }

void CSetItemWidthCommand::Exchange() { std::swap(Swapped(), value_); }

const void* CSetItemWidthCommand::GetSwappedField() const { return &Swapped(); }

void CSwapPointFieldCommand::Exchange() { std::swap(run_->startPoint, value_); }

const void* CSwapPointFieldCommand::GetSwappedField() const { return &run_->startPoint; }

}  // namespace textedit
