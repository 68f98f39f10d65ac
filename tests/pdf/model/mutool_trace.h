#pragma once

// The glyphs `mutool trace` reports for one page: each glyph's Unicode,
// its origin in page space and its advance in points, in drawing order.

#include <string>
#include <vector>

namespace model_test {

struct TracedGlyph {
  std::u32string unicode;
  // The origin in page space (mutool's user-space point through the
  // element's transform, with the page's device flip taken off).
  double x = 0;
  double y = 0;
  bool vertical = false;
  // The span the glyph belongs to, counted through the page, and its font.
  int run = 0;
  std::string font;
};

// The glyphs of page `page` (1-based) of `path`, from the fill, stroke,
// clip and ignored text elements alike (a text both filled and clipped
// appears once per element). mutool's own "adv" is the font program's
// advance, not the one the PDF's widths give; the steps between the
// origins of one span are what the widths give.
std::vector<TracedGlyph> MutoolTraceGlyphs(const std::string& path, int page);

}  // namespace model_test
