#pragma once

// The page collection of a public document (IPdfDocument slot 11). Hosts
// call the operations by position, so the slot order is fixed. Indices
// count from 0 and skip deleted pages; every operation reads the document
// afresh, so page objects and indices handed out earlier are not updated by
// later changes. Header-only: hosts include it.

#include <cstdint>

#include "pdf_page.h"
#include "pdf_unknown.h"

// The pages of a loaded document. Every operation from slot 6 on clears the
// last error first.
class IPdfPages : public IPdfUnknown {
 public:
  // Slot 5. The number of pages.
  virtual int32_t GetCount() = 0;
  // Slot 6. True when `page` is a page of this document; 0x80070057 for null
  // or an object that is no page.
  virtual bool Contains(IPdfPage* page) = 0;
  // Slot 7. A new page object for `index`; 0x80131508 outside the pages.
  virtual IPdfPage* GetPage(int64_t index) = 0;
  // Slot 8. The index of `page`, -1 when it is not in this document
  // (0x80070057 for null or an object that is no page).
  virtual int32_t IndexOf(IPdfPage* page) = 0;
  // Slot 9. A blank page added at the end; 0x80131501 when it cannot be.
  virtual IPdfPage* AppendNewPage() = 0;
  // Slot 10. A blank page inserted at `index` (past the end: appended, and
  // then null with 0x80131508).
  virtual IPdfPage* InsertNewPage(int64_t index) = 0;
  // Slot 11. A copy of another document's page added at the end.
  virtual IPdfPage* AppendPage(IPdfPage* page) = 0;
  // Slot 12. A copy of another document's page inserted at `index`:
  // 0x80131508 for an index outside 0..count, 0x80070057 for null or a
  // non-page, 0x80131509 for a page of this document, 0x80131501 when the
  // copy fails.
  virtual IPdfPage* InsertPage(int64_t index, IPdfPage* page) = 0;
  // Slot 13. Removes `page` from the document; 0x80070057 for null, a
  // non-page or a page of another document.
  virtual bool RemovePage(IPdfPage* page) = 0;
  // Slot 14. Moves `page` so that it ends at `index`; false (last error 0)
  // when it is there already or `index` is outside the pages.
  virtual bool MovePage(uint32_t index, IPdfPage* page) = 0;
  // Slot 15. Exchanges two pages of this document.
  virtual bool SwapPages(IPdfPage* first, IPdfPage* second) = 0;
};
