/*
 * Creates the collections, reporting a failed allocation as null.
 */
#include "hostapi/watermark/options/option_collections.h"

#include <new>

CObjectList* NewObjectList() { return new (std::nothrow) CObjectList({}); }

CIntegerList* NewIntegerList() { return new (std::nothrow) CIntegerList({}); }

CPageNumberSet* NewPageNumberSet() { return new (std::nothrow) CPageNumberSet({}); }

CPageIndexSet* NewPageIndexSet(const std::set<int64_t>& pages) {
  // The nothrow new covers only the object; copying the set allocates nodes and can still throw.
  try {
    return new (std::nothrow) CPageIndexSet(pages);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
