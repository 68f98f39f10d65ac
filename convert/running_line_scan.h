#pragma once

// The whole-document pass that finds a conversion's running heads and page
// numbers before its pages are written: every page to convert is laid out
// once more, in the text mode of the layout core, and shown to
// layout/export's CRunningLineFinder in conversion order. On several
// threads the pages are laid out by a CPageLayoutPool whose lanes open the
// document again; their elements are numbered per lane, which changes no
// line. On one thread, or when no lane opens, the pages are laid out on a
// page source of the pass's own over the conversion's document. The pages
// laid out here are dropped at once; the conversion's own pages are laid
// out as before and get their running lines from the result.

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
// With `threads` of 2 or more and a `makeLane`, whose lanes lay out in text
// mode, the pages are laid out on that many threads.
std::map<int32_t, std::vector<CRunningLine>> ScanRunningLines(const CPdfPageSource& settingsFrom,
                                                              CPdfDocument& document,
                                                              const std::vector<int32_t>& pages,
                                                              size_t threads = 1,
                                                              const CPageLayoutPool::LaneMaker& makeLane = {});
