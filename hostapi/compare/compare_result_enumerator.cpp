/*
 * Hands out the records of a result list one at a time, while the movement between them comes from
 * the base cursor.
 */
#include "hostapi/compare/compare_result_enumerator.h"

#include <new>

namespace textedit::compare {

IPdfTextEnumerator* CCompareResultEnumerator::Create(CCompareRecords* records, bool reverse) {
  auto* enumerator = new (std::nothrow) CCompareResultEnumerator();
  if (!enumerator) return nullptr;
  enumerator->Start(records, reverse);
  return enumerator;
}

bool CCompareResultEnumerator::GetCurrent(void* element) {
  if (!element) return false;
  auto** out = static_cast<IPdfCompareResult**>(element);
  if (!OnElement()) {
    *out = nullptr;
    return false;
  }
  CCompareResult* record = place_.current->Get();
  // The caller receives a reference of its own and must release it; the record then stays valid
  // even if the list goes away.
  record->AddRef();
  *out = record;
  return true;
}

IPdfTextEnumerator* CCompareResultEnumerator::Clone() {
  auto* copy = new (std::nothrow) CCompareResultEnumerator();
  if (!copy) return nullptr;
  copy->CopyPlace(*this);
  return copy;
}

}  // namespace textedit::compare
