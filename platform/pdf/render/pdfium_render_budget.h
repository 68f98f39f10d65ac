#pragma once

// CPdfiumRenderBudget: what one render has spent on nested content, all
// depths and all layers together: the form XObjects, pattern cell copies
// and soft-mask groups it entered, the Type 3 glyphs it drew, and the
// parse of the content it parses itself (soft-mask groups). Nested content
// past the limits of render_limits.h is left out; the rest of the page is
// still drawn.

#include <cstddef>

#include "platform/pdf/page/pdfium_content_parser.h"

struct CPdfiumRenderBudget {
  size_t formDraws = 0;
  size_t glyphDraws = 0;
  CPdfiumContentParseBudget parse;
  // True once a limit left nested content out.
  bool exhausted = false;
};
