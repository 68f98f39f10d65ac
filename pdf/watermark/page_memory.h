#pragma once

// Giving back the memory of a page that a batch operation parsed only for
// itself.

#include "api/public/pdf_document.h"
#include "api/public/pdf_page.h"

// Releases the page's parsed content. The images only this page used are
// given back with the page's objects when the platform can unload them.
void ReleaseParsedPage(IPdfDocument* document, IPdfPage* page);

// Clears the page's render cache, when it has one.
void ClearPageRenderCache(IPdfPage* page);
