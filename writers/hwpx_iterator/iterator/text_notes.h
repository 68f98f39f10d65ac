#pragma once

// Text notes (option 104): pieces of text placed at a position, gathered on
// the iterator document's pending page and written as one closing page
// when a document open for writing is closed.

#include <cstdint>

#include "writers/hwpx_iterator/iterator/iterator_plugin.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"

namespace hwpx_iterator {

// What the option value points to; numbers in points.
struct HwpxTextNote {
  int64_t x;       // must not be 0
  int64_t y;       // must not be 0
  int64_t width;   // 0: from the text length
  int64_t height;  // 0: the default
  const wchar_t* fontName;  // may be null or empty
  const wchar_t* text;      // required
};

// Points to the notes' unit: v / 72 x 2.54 x 28.45.
float TextNoteUnits(int64_t value);

// Adds a text-line group holding the note's text to `pending`: 0 for a
// null note, -1 when the text is missing, empty, longer than the note
// limit, x or y is 0, or the page holds the most notes it takes; else 1.
// A text holding "http:" or "https:" is a link.
int32_t AddTextNote(CIteratorPage& pending, const HwpxTextNote* note);

// When `writing` and notes are pending: moves them into a text-block group
// inside a stack group, makes the page a 594 x 840 column page and writes
// it through `plugin` as page 0xFFFFFFFF.
void FlushPendingPage(const std::shared_ptr<CIteratorPage>& pending, IIteratorPlugin& plugin, bool writing);

}  // namespace hwpx_iterator
