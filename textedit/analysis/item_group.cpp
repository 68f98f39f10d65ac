/*
 * Derives a group's box from its children when asked, not by itself.
 */
#include "textedit/analysis/item_group.h"

#include "textedit/analysis/item_measures.h"

namespace textedit::analysis {

void CItemGroup::UpdateBounds() { bounds = UnionItemRects(children); }

}  // namespace textedit::analysis
