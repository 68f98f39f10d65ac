#pragma once

// Giving back the memory of a page that a batch operation parsed only for
// itself.

#include <cstddef>
#include <deque>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_page.h"

class CPdfiumDictionary;

// The fonts a run over released pages keeps loaded: the font dictionaries
// of the last few pages released, so that following pages, which mostly
// share their fonts, do not read them again.
struct HeldPageFonts {
  static constexpr size_t kPages = 4;
  // One list per released page, the oldest first.
  std::deque<std::vector<const CPdfiumDictionary*>> pages;
};

// Releases the page's parsed content. The images only this page used are
// given back with the page's objects when the platform can unload them.
// With `heldFonts`, the fonts the page used stay loaded (and those held
// for an earlier page are let go).
void ReleaseParsedPage(IPdfDocument* document, IPdfPage* page, HeldPageFonts* heldFonts = nullptr);

// Clears the page's render cache, when it has one.
void ClearPageRenderCache(IPdfPage* page);
