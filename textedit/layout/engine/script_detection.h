#pragma once

// Finding superscript and subscript text on a line while a page is built:
// every segment of the line's words is classed as normal, raised or
// lowered against the line's extent, and a raised or lowered segment gets
// its rise (base-line offset) and its shift from the preceding normal
// text, both in units of a font size. The fields are written directly.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace textedit {

class CEditLine;
struct CTextRunSegment;

inline constexpr uint32_t kNormalScript = 0;
inline constexpr uint32_t kRaisedScript = 1;
inline constexpr uint32_t kLoweredScript = 2;

// The class of a segment with frame box `box` and start point `start`
// (both in frame `frame`) on a line of extent `extent`: lowered when its
// top lies below the middle of the line (or near it) and it starts below
// the base line or the reference; raised when its bottom lies above the
// middle (or near it) and it starts above either; normal otherwise. The
// base line lies `descent` of the line's height above its bottom; without
// a reference the base line stands for it.
uint32_t ClassifySegmentScript(const CPdfiumMatrix& frame, const CPdfiumRect& extent, const CPdfiumRect& box,
                               const CPdfiumPoint& start, float descent, const CTextRunSegment* reference);

// Writes the rise and shift of the raised and lowered segments of items
// firstItem..lastItem (lastItem negative or past the end: the last item)
// of `line`, measured in `frame` against the line's cached bounds. A line
// that still holds text-object entries is left alone.
void DetectScriptSegments(CEditLine* line, const CPdfiumMatrix& frame, int32_t firstItem, int32_t lastItem);

}  // namespace textedit
