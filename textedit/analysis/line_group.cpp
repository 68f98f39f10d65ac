/*
 * Derives a group's bounds from its current children at each call, storing nothing.
 */
#include "textedit/analysis/line_group.h"

#include "textedit/analysis/item_measures.h"

namespace textedit::analysis {

CPdfiumRect CLineGroup::GetBounds() const { return UnionItemRects(children); }

}  // namespace textedit::analysis
