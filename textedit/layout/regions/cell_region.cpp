/*
 * Asks the unowned cell for its rectangle on every call, caching nothing.
 */
#include "textedit/layout/regions/cell_region.h"

#include "layout/table/grid/grid_cell.h"

namespace textedit {

CPdfiumRect CCellRegion::GetRect() const { return cell_ ? cell_->GetRect() : CPdfiumRect(); }

}  // namespace textedit
