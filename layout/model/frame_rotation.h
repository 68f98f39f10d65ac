#pragma once

// Rotation of text frames against the page: the matrix that turns page
// space into a frame's upright layout space, and a frame's rotation on the
// displayed page.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CTextFrame;
class CTextLine;

// The matrix that maps the page box `pageBox` {l, r, b, t} for text turned
// by `angle` so that it reads upright, with X = x - l, Y = y - b, w and h
// the box's width and height:
//   0: (X, h - Y)   90: (Y, X)   180: (w - X, Y)   270: (h - Y, w - X)
// and (X, Y) for any other angle. Upright frames therefore have y down.
CPdfiumMatrix BuildRotationMatrix(int32_t angle, const CPdfiumRect& pageBox);

// The frame's rotation on the displayed page, 0 to 270: its rotation less
// the page's (which turns clockwise as it is shown), modulo 360. Text
// reading down a page shown turned by 270 reads upright (0).
int32_t GetFrameRotationOnPage(const CTextFrame& frame, const CLayoutPage& page);

// The box of a text line turned a quarter in page space (`rotation` 90,
// reading up, or 270, reading down), held to its first word's baseline
// across the reading direction: glyphs drawn at an angle between the axes
// drift across the line, and the side below the baseline keeps at most
// 0.3 of the side above it, as a straight line's descent does. Other
// rotations, lines without words, lines of a vertical font and boxes that
// do not hold the baseline give the line's own box.
CPdfiumRect QuarterTurnedLineBox(const CTextLine& line, int32_t rotation);

// The text of a line of words at an angle between the axes (words of a
// rotated pool) before its turn: the centre of its upright box on the page,
// the box's width along the baseline and height across it, and the words'
// angle (degrees, counter-clockwise on the page). False, leaving the
// outputs alone, for a line without words or with any other word.
struct SlantedLineGeometry {
  CPdfiumPoint centre;
  float width = 0.0f;
  float height = 0.0f;
  float angle = 0.0f;
};
bool GetSlantedLineGeometry(const CTextLine& line, SlantedLineGeometry* geometry);
