#pragma once

// The whole-document pass that finds a conversion's running heads and page
// numbers before its pages are written: every page to convert is laid out
// once more, in the text mode of the layout core, and shown to
// layout/export's CRunningLineFinder in conversion order. On several
// threads the pages come from the conversion's CPageLayoutPool, whose
// first positions are this pass's (its lanes lay them out in text mode,
// numbering their elements per lane, which changes no line) and whose
// lanes go on to the conversion's own pages meanwhile. On one thread, or
// once the pool has no lane left, the pages are laid out on a page source
// of the pass's own over the conversion's document. The pages laid out
// here are dropped at once; the conversion's own pages get their running
// lines from the result.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "convert/page_layout_pool.h"
#include "layout/model/running_line.h"

class CPdfDocument;
class CPdfPageSource;

// The running lines of `pages` (counted from 1, in conversion order) by
// page number, laid out with the layout settings of `settingsFrom`; empty
// for fewer than three pages, or when no page source can be made for the
// pass (OCR on). A page that cannot be laid out adds nothing but its count.
// With a `pool` whose first pages are `pages` laid out in text mode, the
// pages are taken from it; `*fromPool` is set to how many were.
std::map<int32_t, std::vector<CRunningLine>> ScanRunningLines(const CPdfPageSource& settingsFrom,
                                                              CPdfDocument& document,
                                                              const std::vector<int32_t>& pages,
                                                              CPageLayoutPool* pool = nullptr,
                                                              size_t* fromPool = nullptr);
