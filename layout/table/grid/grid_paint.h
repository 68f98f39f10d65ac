#pragma once

// How a page object is painted, as the grid analysis reads it: its fill
// and stroke colours as 0xRRGGBB, its alphas as bytes, and whether its
// stroke and fill are visible at all.

#include <cstdint>

class CPdfiumPageObject;
class CPdfiumPathObject;
struct CPdfiumMatrix;

// Alphas whose byte (alpha x 255, rounded) is at most this are invisible.
inline constexpr int kInvisibleAlphaByte = 25;

// The fill (stroke) colour as 0xRRGGBB: `noState` when the object has no
// colour state, `noRGB` when the colour does not convert to RGB.
uint32_t FillColorRRGGBB(const CPdfiumPageObject& object, uint32_t noState, uint32_t noRGB);
uint32_t StrokeColorRRGGBB(const CPdfiumPageObject& object, uint32_t noState, uint32_t noRGB);
// The general state's fill (stroke) alpha x 255, rounded; 255 without a
// general state.
int FillAlphaByte(const CPdfiumPageObject& object);
int StrokeAlphaByte(const CPdfiumPageObject& object);

// Paint visibility of a path: stroked when its stroke flag is set and its
// stroke alpha is visible; filled when it has a fill rule and its fill
// alpha is visible. When both hold, the stroke counts only when its colour
// differs from the fill colour.
void GetPaintVisibility(const CPdfiumPathObject& path, bool* stroked, bool* filled);

// The stroke width in analysis terms: the line width mapped through the
// path's matrix and then the walk's matrix into analysis space, the same
// road its points take (a line width set under a scaling CTM, as
// Ghostscript writes its pages, scales with it); 0 for a path that is not
// stroked.
float StrokeWidth(const CPdfiumPathObject& path, const CPdfiumMatrix& walk);
