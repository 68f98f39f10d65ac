#pragma once

// Windows metafiles of one filled polygon set, for "\wmetafile8" pictures.

#include <cstdint>
#include <vector>

#include "writers/web/rtf/rtf_fill_polygons.h"

// A standard memory metafile (no placeable header) that fills `polygons`
// (logical units within 0 to 32767, y down) in `color` (0x00BBGGRR) with a
// null pen, with the alternate (`evenOdd`) or winding polygon fill mode,
// its window `width` by `height` units from the origin: the header,
// SetMapMode (anisotropic), SetWindowOrg, SetWindowExt, SetPolyFillMode,
// CreateBrushIndirect (object 0), CreatePenIndirect (object 1), both
// selected, one PolyPolygon, both deleted, EOF. The caller keeps the
// polygon count and the points within 65535.
std::vector<uint8_t> RtfPolygonMetafile(const std::vector<std::vector<RtfGridPoint>>& polygons, int32_t width,
                                        int32_t height, uint32_t color, bool evenOdd);
