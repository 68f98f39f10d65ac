#pragma once

// CTextPageAhead: a page of a plain-text conversion written ahead on the
// lane that laid it out: the page's number in its document and each of its
// paragraphs' bytes, in reading order, as the writer puts them out at the
// page's turn.

#include <cstdint>
#include <string>
#include <vector>

#include "layout/model/page_writer_ahead.h"

class CTextPageAhead final : public CPageWriterAhead {
 public:
  // The page's number in its document (from 1); 0 for a page that knows
  // no document.
  uint64_t number = 0;
  std::vector<std::string> paragraphs;
};
