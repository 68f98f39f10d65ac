/*
 * Empty bodies let border and margin calls do nothing unless overridden.
 */
#include "layout/export/table_cell_base.h"

void CTableCellBase::SetBorder(TableCellSide, const LayoutRect&, const TableCellBorder&) {}

void CTableCellBase::ClearMargin(TableCellSide) {}
