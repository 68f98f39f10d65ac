#pragma once

// Placement of pictures and drawings taken from page items: size, position
// on the paper and rotation, in HWPUNIT.

#include <cstdint>

#include "writers/hwpx_iterator/iterator/page/iterator_element.h"

namespace hwpx_iterator {

class CHwpxPicture;
class CHwpxShapeObject;

// The rotation of a matrix in whole degrees (0 to 359); 0 when the matrix
// is no rotation.
int32_t RotationDegrees(const PageMatrix& m);

// A picture at `rect` (points): hp:offset and hp:curSz stay 0, the image
// rectangle and clip cover the whole size.
void PlacePicture(CHwpxPicture& picture, const PageRect& rect, const PageMatrix& transform);
// A drawing at `rect`: its page position is also its hp:offset and its size
// its hp:curSz; numbered as a picture.
void PlaceDrawing(CHwpxShapeObject& drawing, const PageRect& rect, const PageMatrix& transform);

}  // namespace hwpx_iterator
