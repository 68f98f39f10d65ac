#include "hostapi/text/line_pattern_enumerator.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page_object_main.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/text/text_block_ids.h"

IPdfTextEnumerator* CLinePatternEnumerator::Create(const Set* set, bool reverse, CEngineDocument* document,
                                                   CPdfiumPageObjects* list, const CModelStamp& stamp) {
  if (!set) return nullptr;
  auto* enumerator = new (std::nothrow) CLinePatternEnumerator();
  if (!enumerator) return nullptr;
  enumerator->place_ = {set, set->end()};
  enumerator->positioned_ = reverse;
  enumerator->document_ = document;
  enumerator->list_ = list;
  enumerator->stamp_ = stamp;
  return enumerator;
}

bool CLinePatternEnumerator::Stale() const {
  if (stamp_.IsCurrent()) return false;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return true;
}

bool CLinePatternEnumerator::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kLinePatternEnumeratorId)) return false;
  if (out) *out = &place_;
  return true;
}

bool CLinePatternEnumerator::MoveNext() {
  if (Stale()) return false;
  const Set& set = *place_.set;
  if (!positioned_) {
    place_.current = set.begin();
    positioned_ = true;
    return place_.current != set.end();
  }
  if (place_.current == set.end()) return false;
  ++place_.current;
  return place_.current != set.end();
}

bool CLinePatternEnumerator::MovePrevious() {
  if (Stale() || !positioned_) return false;
  const Set& set = *place_.set;
  if (place_.current != set.begin()) {
    --place_.current;
    return true;
  }
  place_.current = set.end();
  positioned_ = false;
  return false;
}

bool CLinePatternEnumerator::GetCurrent(void* element) {
  if (!element) return false;
  auto** out = static_cast<IPdfPageObjectMain**>(element);
  *out = nullptr;
  if (Stale() || !positioned_ || place_.current == place_.set->end()) return false;
  CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(*place_.current);
  // CreatePageObject answers 0x80131501 for no object or an unknown kind.
  *out = CreatePageObject(document_, object, list_, false);
  return *out != nullptr;
}

bool CLinePatternEnumerator::IsSamePosition(IPdfTextEnumerator* other) {
  void* field = nullptr;
  if (!other || !other->QueryInterface(kLinePatternEnumeratorId, &field) || !field) return false;
  const Place& theirs = *static_cast<const Place*>(field);
  return theirs.set == place_.set && theirs.current == place_.current;
}

bool CLinePatternEnumerator::SetPosition(IPdfTextEnumerator* other) {
  void* field = nullptr;
  if (!other || !other->QueryInterface(kLinePatternEnumeratorId, &field) || !field) return false;
  const Place& theirs = *static_cast<const Place*>(field);
  // A place in another block's set would leave this set's tree.
  if (theirs.set != place_.set) return false;
  place_.current = theirs.current;
  return true;
}

IPdfTextEnumerator* CLinePatternEnumerator::Clone() {
  auto* copy = new (std::nothrow) CLinePatternEnumerator();
  if (!copy) return nullptr;
  copy->place_ = place_;
  copy->positioned_ = positioned_;
  copy->document_ = document_;
  copy->list_ = list_;
  copy->stamp_ = stamp_;
  return copy;
}
