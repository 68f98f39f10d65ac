#pragma once

// CCompareResultEnumerator: the enumerator of a result list. It walks the
// list's nodes with the behaviour of the text model's array enumerators
// (before the start, on a record, on the end) and holds no reference on
// the list. GetCurrent off the records writes null and answers false.

#include "hostapi/base/ordered_cursor_enumerator.h"
#include "hostapi/compare/compare_result_list.h"

namespace textedit::compare {

// The private id shared by the enumerators of result lists: QueryInterface
// writes the address of the enumerator's place (the list and a node of
// it, end() off the records).
inline constexpr PdfInterfaceId kCompareResultEnumeratorId = {
    0x3C1E5A27, 0x6B04, 0x4F92, {0x8D, 0x15, 0x72, 0xA0, 0x4E, 0xC3, 0x19, 0x6B}};

class CCompareResultEnumerator final
    : public COrderedCursorEnumerator<CCompareRecords, CCompareRecords::iterator, kCompareResultEnumeratorId> {
 public:
  // A forward enumerator (before the start) or a reverse one (on the end);
  // null when memory runs out.
  static IPdfTextEnumerator* Create(CCompareRecords* records, bool reverse);

  bool GetCurrent(void* element) override;
  IPdfTextEnumerator* Clone() override;

 private:
  CCompareResultEnumerator() = default;
  ~CCompareResultEnumerator() override = default;
};

}  // namespace textedit::compare
