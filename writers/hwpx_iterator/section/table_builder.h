#pragma once

// The table builder: a table item becomes one hp:tbl. Each table cell
// becomes an hp:tc with its address, span, size and border fill, holding
// the cell's content built through the section builder's item walk; rows
// are written in ascending order of the row where their cells start.

#include <memory>

#include "writers/hwpx_iterator/section/section_builder.h"

namespace hwpx_iterator {

class CHwpxTable;

// The table of the context's current item; null for anything but a table
// item of kind 0x10034. Cells whose span reaches past the lattice are left
// out.
std::shared_ptr<CHwpxTable> BuildTable(CHwpxSectionBuilder& builder, CHwpxBuildContext& context,
                                       CHwpxPageState& page);

}  // namespace hwpx_iterator
