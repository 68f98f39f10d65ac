#include "hostapi/compare/compare_result_enumerator.h"

#include <new>

namespace textedit::compare {

IPdfTextEnumerator* CCompareResultEnumerator::Create(CCompareRecords* records, bool reverse) {
  auto* enumerator = new (std::nothrow) CCompareResultEnumerator();
  if (!enumerator) return nullptr;
  enumerator->place_.records = records;
  enumerator->place_.node = records->end();
  enumerator->positioned_ = reverse;
  return enumerator;
}

bool CCompareResultEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kCompareResultEnumeratorId)) return false;
  if (out) *out = &place_;
  return true;
}

bool CCompareResultEnumerator::MoveNext() {
  CCompareRecords& records = *place_.records;
  if (!positioned_) {
    place_.node = records.begin();
    positioned_ = true;
    return place_.node != records.end();
  }
  if (place_.node == records.end()) return false;
  ++place_.node;
  return place_.node != records.end();
}

bool CCompareResultEnumerator::MovePrevious() {
  if (!positioned_) return false;
  CCompareRecords& records = *place_.records;
  if (place_.node != records.begin()) {
    --place_.node;
    return true;
  }
  place_.node = records.end();
  positioned_ = false;
  return false;
}

bool CCompareResultEnumerator::GetCurrent(void* element) {
  if (!element) return false;
  auto** out = static_cast<IPdfCompareResult**>(element);
  if (!positioned_ || place_.node == place_.records->end()) {
    *out = nullptr;
    return false;
  }
  CCompareResult* record = place_.node->Get();
  record->AddRef();
  *out = record;
  return true;
}

const CCompareResultPlace* CCompareResultEnumerator::PlaceOf(IPdfTextEnumerator* other) {
  void* field = nullptr;
  if (!other || !other->QueryInterface(kCompareResultEnumeratorId, &field) || !field) return nullptr;
  return static_cast<const CCompareResultPlace*>(field);
}

bool CCompareResultEnumerator::IsSamePosition(IPdfTextEnumerator* other) {
  const CCompareResultPlace* place = PlaceOf(other);
  return place && place->records == place_.records && place->node == place_.node;
}

bool CCompareResultEnumerator::SetPosition(IPdfTextEnumerator* other) {
  const CCompareResultPlace* place = PlaceOf(other);
  // A node of another list cannot be walked from here.
  if (!place || place->records != place_.records) return false;
  place_.node = place->node;
  return true;
}

IPdfTextEnumerator* CCompareResultEnumerator::Clone() {
  auto* copy = new (std::nothrow) CCompareResultEnumerator();
  if (!copy) return nullptr;
  copy->place_ = place_;
  copy->positioned_ = positioned_;
  return copy;
}

}  // namespace textedit::compare
