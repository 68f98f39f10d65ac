#pragma once

// The iterator page of a laid-out PDF page: what the reading side of the
// iterator route hands the HWPX plug-in. The page box is the displayed
// page in points; each paragraph of the page, in reading order, becomes a
// text block, each of its lines a text line and each word a text with the
// word's font, size, style bits and colour, placed where the word stands
// on the displayed page (y grows downward).

#include <memory>

#include "writers/hwpx_iterator/iterator/page/iterator_page.h"

class CLayoutPage;

namespace hwpx_iterator {

// Never null; a page without text holds only its geometry.
std::shared_ptr<CIteratorPage> BuildIteratorPage(const CLayoutPage& page);

}  // namespace hwpx_iterator
