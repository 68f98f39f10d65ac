#pragma once

// Writers of the small value elements of the Pages '09 vocabulary: typed
// numbers, strings, colours, sizes, positions, stroke patterns and ID
// references. Each appends one element to `parent` and answers false when
// the parent handle has no node.

#include <cstdint>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace sf {

// sf:number with sfa:type "c" (one digit), "i", "f" or "d".
bool WriteDigitNumber(CXmlNode parent, int value);
bool WriteIntNumber(CXmlNode parent, int32_t value);
bool WriteFloatNumber(CXmlNode parent, float value);
bool WriteDoubleNumber(CXmlNode parent, double value);
// sf:string with sfa:string.
bool WriteString(CXmlNode parent, std::string_view text);
// sf:color, calibrated RGB, each component / 255.
bool WriteColor(CXmlNode parent, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, bool unique);
bool WriteSize(CXmlNode parent, float width, float height);
bool WriteNaturalSize(CXmlNode parent, float width, float height);
bool WritePosition(CXmlNode parent, float x, float y);
// The word of a stroke kind: 0 "solid", 1-3 "pattern", 4 and 5 "empty",
// else empty.
std::string_view StrokePatternName(int32_t kind);
// sf:pattern with sf:phase 0, sf:type and one empty inner sf:pattern.
bool WritePattern(CXmlNode parent, int32_t kind, bool unique);
// `name` as a unique child with sfa:IDREF; nothing (false) for an empty
// name or id.
bool WriteIdRef(CXmlNode parent, std::string_view name, std::string_view id);
// An element holding one typed number: <name><sf:number .../></name>.
bool WriteFloatProperty(CXmlNode parent, std::string_view name, float value);

}  // namespace sf
