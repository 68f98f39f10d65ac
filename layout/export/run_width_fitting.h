#pragma once

// Run width fitting: closing the difference between the width a run's
// text has in the writer's font and the extent it had on the page, with
// the means of each writer family: character spacing and a horizontal
// scale searched together (word-processing), spacing alone
// (presentation), a smaller font and spacing as a share of the size
// (Pages), nothing (HWPX). What is left goes into the run's gap. The same
// rules fit the space runs between words.

#include <map>
#include <string>

#include "layout/export/text_run.h"

class ILayoutTarget;
class IRunProperties;

// Sets run.spacing and `scale` (1.0 = unchanged), for Pages possibly a
// smaller font size with its measurements, and takes what stays open from
// run.gap.
void FitRunWidth(ILayoutTarget& target, TextRun& run, float& scale);
// The word-processing search over scales in steps of 0.01 and whole
// spacing units; `difference` is what stays open. A run of several letters
// that stays more than a quarter point wider than its extent then narrows
// by a scale down to 0.8 in any font, with spacing that only narrows.
void SearchScaleAndSpacing(ILayoutTarget& target, TextRun& run, float& difference, float& scale);
// The search alone: a run wider than its extent scales down only when
// bold (to 0.7) or of 9.5 points or more in a font of the minimum scale
// table (to its scale).
void SearchPlainScaleAndSpacing(ILayoutTarget& target, TextRun& run, float& difference, float& scale);
// The Pages fitting: a font up to 12 % smaller, then spacing of at least
// -0.4 of the size; the difference that stays open.
float ShrinkRunFont(ILayoutTarget& target, TextRun& run, float difference);
// Fits a word run and writes spacing, scale and font size to its
// properties.
void ApplyRunSpacing(ILayoutTarget& target, IRunProperties& properties, TextRun& run);
// The space run of a word-processing writer: spacing for a gap wider
// than a space, a scale for a narrower one.
void FitWordGap(ILayoutTarget& target, IRunProperties& properties, TextRun& run);
// The space run of the Pages writer: a smaller space for a narrow gap,
// several spaces and spacing for a wide one.
void FitPagesGap(ILayoutTarget& target, IRunProperties& properties, TextRun& run, std::wstring& spaceText);
// The space run of a slide writer with character spacing: spacing for a
// gap wider than a space. A narrower gap in a pptx that `placesNext`, the
// word after it on its line (not the line's last space, whose size the
// end mark would take), is a space of a smaller size (on the size grid,
// at least a point): Impress sets no narrowing spacing after a run's last
// letter, and a space run has no other. That holds in a justified block
// too: the reader stretches its lines but never narrows their spaces, so
// a line set at whole spaces would wrap before its last word. What the
// rounding leaves is carried.
void FitSlideGap(ILayoutTarget& target, IRunProperties& properties, TextRun& run, bool placesNext);
// The space run of a slide writer whose runs carry no character spacing
// (PowerPoint 97): as many of the run's spaces as come nearest to the gap
// plus `owed`, the points earlier gaps of the line fell short (negative:
// ran over), which takes what stays open. A gap narrower than one and a
// half spaces stays one space and leaves `owed` as it is, and so does a
// word space (`pageGap`, the gap on the page, narrower than that) that is
// wider only by what a narrower substitute font left of its word.
void FitSpacesGap(TextRun& run, float pageGap, float& owed, std::wstring& spaceText);
// A word space of such a writer that its gap makes narrower than the font's
// is a space of a smaller whole-point size (at least a point), the nearest
// to the gap: its words print at the substitute font's widths, and full
// spaces moved each line's later words right of their places.
void FitNarrowSpace(ILayoutTarget& target, IRunProperties& properties, const TextRun& run);
// The whole-point size that a PowerPoint 97 word (or piece of words joined
// without a blank) drawn `width` wide at `size` takes to come nearest its
// `extent` on the page, down to 0.8 of its size: its runs carry no
// character spacing, and a word the print's font draws wider (a monospace
// stand-in for a narrower typewriter face) set its line past the source's.
// `size` itself where no smaller size comes nearer.
float NarrowedWordSize(float width, float extent, float size);
// Whether every character of `text` is a Latin letter, digit or sign (below
// the IPA block): the text whose print a PowerPoint 97 line fits to the
// page, where a sign or a letter of another script that a fallback font
// draws wider keeps its room (fitting parted it from its neighbours in the
// print's text, or joined it to them).
bool IsLatinText(const std::wstring& text);
// The horizontal scale that narrows a lone letter printed `width` wide to
// `room` (the T and the lowered E of the TeX logo, kerned under the next
// piece of their word): to the hundredth, never below 0.7.
float LoneLetterScale(float width, float room);

// The smallest horizontal scale a run in a known font family may get,
// filled once from the table of known fonts (whole names, case-sensitive).
const std::map<std::wstring, float>& MinimumFontScaleTable();
