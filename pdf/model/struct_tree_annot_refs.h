#pragma once

// RemoveStructTreeAnnotRefs: takes annotations that leave their pages out
// of the document's structure tree, so that no structure element keeps an
// object reference (OBJR) to them and the parent tree keeps no entry for
// their StructParent keys.

#include <vector>

class CPdfiumDictionary;

// `catalog` is the document's catalog; `annots` the dictionaries of the
// annotations removed. Nothing happens without a StructTreeRoot. The walk
// is capped in depth and visits each element once.
void RemoveStructTreeAnnotRefs(CPdfiumDictionary* catalog, const std::vector<const CPdfiumDictionary*>& annots);
