#pragma once

// The whole-document pass that finds a conversion's running heads and page
// numbers before its pages are written: every page to convert is laid out
// once more, in the text mode of the layout core, on a page source of its
// own over the same document, and shown to layout/export's
// CRunningLineFinder. The pages laid out here are dropped at once; the
// conversion's own pages are laid out as before and get their running
// lines from the result.

#include <cstdint>
#include <map>
#include <vector>

#include "layout/model/running_line.h"

class CPdfDocument;
class CPdfPageSource;

// The running lines of `pages` (counted from 1, in conversion order) by
// page number, laid out with the layout settings of `settingsFrom`; empty
// for fewer than three pages, or when no page source can be made for the
// pass (OCR on). A page that cannot be laid out adds nothing but its count.
std::map<int32_t, std::vector<CRunningLine>> ScanRunningLines(const CPdfPageSource& settingsFrom,
                                                              CPdfDocument& document,
                                                              const std::vector<int32_t>& pages);
