#pragma once

// XmlNestingWithin: true when no element of the XML text is nested deeper
// than `limit` levels. The scan skips comments, CDATA sections, processing
// instructions, declarations and quoted attribute values; on text that is
// not well formed it may count more levels than a parser would, never
// fewer, so a text it accepts cannot take the parser deeper than `limit`.

#include <cstddef>
#include <string_view>

bool XmlNestingWithin(std::string_view text, size_t limit);
