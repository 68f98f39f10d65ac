/*
 * Walks a live set of object positions and wraps the entry it stands on as a page object. Create
 * sets the starting place and then the document, list and stamp that GetCurrent needs. The stamp
 * guards the set's iterators, which an edit of the model could invalidate.
 */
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
  enumerator->Start(set, reverse);
  enumerator->document_ = document;
  enumerator->list_ = list;
  enumerator->stamp_ = stamp;
  return enumerator;
}

bool CLinePatternEnumerator::Walkable() const {
  if (stamp_.IsCurrent()) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

bool CLinePatternEnumerator::GetCurrent(void* element) {
  if (!element) return false;
  auto** out = static_cast<IPdfPageObjectMain**>(element);
  *out = nullptr;
  // Staleness is tested first, because the iterator may be dereferenced only while the model is
  // unchanged.
  if (!Walkable() || !OnElement()) return false;
  CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(*place_.current);
  // CreatePageObject answers 0x80131501 for no object or an unknown kind.
  *out = CreatePageObject(document_, object, list_, false);
  return *out != nullptr;
}

IPdfTextEnumerator* CLinePatternEnumerator::Clone() {
  auto* copy = new (std::nothrow) CLinePatternEnumerator();
  if (!copy) return nullptr;
  copy->CopyPlace(*this);
  copy->document_ = document_;
  copy->list_ = list_;
  // The stamp is copied, not renewed: a clone of a stale enumerator is stale as well.
  copy->stamp_ = stamp_;
  return copy;
}
