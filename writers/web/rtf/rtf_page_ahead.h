#pragma once

// CRtfPageAhead: one page's RTF built on the thread that laid the page
// out, before its turn: its bytes, with its fonts and colours numbered in
// tables of its own, and its displayed size. The document writes it at the
// page's turn (CRtfDocument::WritePage) without reading the page again.

#include <cstddef>
#include <memory>
#include <utility>

#include "layout/model/page_writer_ahead.h"
#include "writers/web/rtf/rtf_page_output.h"

class CLayoutPage;
class CRtfAheadBudget;

class CRtfPageAhead final : public CPageWriterAhead {
 public:
  // The page built, or null where it is left to its turn: when the page
  // failed (a picture that could not be kept), its bytes would pass
  // `byteLimit` or find no room in `budget` (null: no budget), or a table
  // of its own filled up (where the document's numbers reuse 0). The page
  // holds its bytes of the budget until it goes.
  static std::unique_ptr<CRtfPageAhead> Build(const CLayoutPage& page, size_t byteLimit,
                                              std::shared_ptr<CRtfAheadBudget> budget);

  const CRtfPageOutput& Output() const { return *output_; }

 private:
  explicit CRtfPageAhead(std::unique_ptr<CRtfPageOutput> output) : output_(std::move(output)) {}

  std::unique_ptr<CRtfPageOutput> output_;
};
