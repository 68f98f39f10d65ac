#pragma once

// Colours as XFDF and CSS texts. A packed colour is 0xAARRGGBB; the
// parser always gives alpha 0xFF.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pdf/base/pdfium_value_array.h"

// "#" and the upper-case hex digits of red, green and blue; alpha dropped.
std::string FormatColorHex(uint32_t packed);

// The same form of PDF colour components (1 gray, 3 RGB, 4 CMYK, each 0 to
// 1) converted to RGB through the device colour space of that family; an
// empty text for any other count.
std::string FormatColorHex(const CPdfiumValueArray<float>& components);

// "#RRGGBB" (a "#" anywhere, six characters behind it, more ignored) or
// "rgb(r,g,b)" (decimal components, missing ones 0, each clamped to 0 to
// 255); anything else, three-digit hex forms and colour names included,
// gives opaque black 0xFF000000.
uint32_t ParseCssColor(std::string_view text);
