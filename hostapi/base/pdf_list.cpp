#include "hostapi/base/pdf_list.h"

std::vector<IPdfUnknown*> GatherListObjects(IPdfList* list, uint64_t limit) {
  std::vector<IPdfUnknown*> objects;
  if (!list) return objects;
  IPdfListIterator* items = list->GetEnumerator();
  if (!items) return objects;
  while (objects.size() < limit && items->MoveNext()) objects.push_back(PdfListObject<IPdfUnknown>(items->GetCurrent()));
  items->Release();
  return objects;
}
