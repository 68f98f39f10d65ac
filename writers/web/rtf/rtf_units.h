#pragma once

// Points as RTF twips (1/20 point), kept within the numbers RTF readers
// take; a value that is not a number counts as 0.

#include <cstdint>

// points x 20 truncated toward zero, at least 0: page and column set-up,
// indents, line heights and tab stops.
int64_t FlowTwips(double points);
// points x 20 + 0.5 truncated toward zero: shape boxes, vertices, table
// rows and cells, picture sizes. Negative values stay.
int64_t ShapeTwips(double points);
// A font size in points as the half-points "\\fs" takes, the nearest,
// within 0 and twice kMaxRtfFontSize: a whole point less (TeX's 9.96
// points as 9) would print every line a tenth narrower than the page.
int32_t RtfFontHalfPoints(double points);
// A value kept within +/- kMaxRtfNumber (0 for one that is not a number),
// truncated toward zero.
int64_t ClampRtfNumber(double value);
