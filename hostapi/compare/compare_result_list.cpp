/*
 * Collects the records of one comparison level and creates enumerators over them. Each enumerator
 * gets a pointer to the list's own container, so the list must outlive it.
 */
#include "hostapi/compare/compare_result_list.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/compare/compare_result_enumerator.h"

namespace textedit::compare {

CCompareResultList* NewCompareResultList() {
  auto* list = new (std::nothrow) CCompareResultList();
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

IPdfTextEnumerator* CCompareResultList::GetForwardEnumerator() {
  return CCompareResultEnumerator::Create(&records_, false);
}

IPdfTextEnumerator* CCompareResultList::GetReverseEnumerator() {
  return CCompareResultEnumerator::Create(&records_, true);
}

void CCompareResultList::Append(CCompareResult* record) {
  if (!record) return;
  try {
    records_.emplace_back(record);
  } catch (const std::bad_alloc&) {
    // The node is allocated before a PdfRef takes the pointer, so after a failure the reference
    // handed in still has to be dropped here.
    record->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
}

}  // namespace textedit::compare
