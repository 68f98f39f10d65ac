#pragma once

// Drawing records from the page's path elements: a straight segment as a
// line record, every other path as a freeform record of cubic segments,
// both in device points with the path's colours, width and dash style.

#include <cstdint>
#include <string>

#include "writers/web/rtf/rtf_elements.h"

class CLayoutPage;
class CPathElement;
class CPdfiumPathObject;
class CRtfRandom;

// Fills `shape` from `path` walked through the page's device matrix:
// move-to starts a subpath (no new figure), line-to and close a straight
// segment, curve-to a cubic one; at most kMaxRtfFreeformSegments segments.
void BuildFreeShapeElement(const CPathElement& path, const CLayoutPage& page, CRtfFreeShapeElement* shape);

// The line record of a path of two points.
void BuildLineElement(const CPathElement& path, const CLayoutPage& page, CRtfLineElement* line);
// Colour, width (on the page) and dash style from the states of `path`'s
// object (none: black, 1 point, solid) and the end points.
void FillLineElement(const CPathElement& path, CRtfLineElement* line, float x0, float y0, float x1, float y1);

// The whole RTF of the line shape of a two-point path, z-index `order`.
std::string WriteLineShapeText(const CPathElement& path, const CLayoutPage& page, int64_t order, CRtfRandom& random);
