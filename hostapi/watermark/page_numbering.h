#pragma once

// The page numbers of one placement: filled by the manager for each page
// and read by the field texts of headers, footers and Bates numbers.

#include <cstdint>

enum class PageSubset : uint32_t {
  kPreview = 0,
  kAllPages = 1,
  kEvenPages = 2,
  kOddPages = 3,
};

struct CPageNumbering {
  // 1-based number of the page being processed; 0 when there is none.
  uint32_t pageNumber = 0;
  // Pages of the current operation that succeeded before this one.
  uint32_t pagesDone = 0;
  // Pages of the document; 0 when there is none.
  uint32_t pageCount = 0;
  // The positioned content's start number; 0 otherwise.
  uint32_t startNumber = 0;
  // A PageSubset code.
  uint32_t pageSubset = 0;
};
