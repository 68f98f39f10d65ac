#pragma once

// The enumerated attribute values of the VML element model, as indexes
// into tables whose texts stand in alphabetical order; an index past the end
// gives the empty text. Generated from tools/vml_tables.txt.

#include <cstdint>
#include <string>

namespace vml {

// ST_Ext: backwardCompatible, edit, view.
std::string ExtName(uint32_t index);
// ST_BWMode: auto, black, blackTextAndLines, color, grayOutline, grayScale,
// hide, highContrast, inverseGray, lightGrayscale, undrawn, white.
std::string BWModeName(uint32_t index);
// ST_ConnectorType: curved, elbow, none, straight.
std::string ConnectorTypeName(uint32_t index);
// ST_HrAlign: center, left, right.
std::string HrAlignName(uint32_t index);
// ST_InsetMode: auto, custom.
std::string InsetModeName(uint32_t index);
// ST_StrokeJoinStyle: bevel, miter, round.
std::string StrokeJoinStyleName(uint32_t index);
// ST_ConnectType: custom, none, rect, segments.
std::string ConnectTypeName(uint32_t index);

}  // namespace vml
