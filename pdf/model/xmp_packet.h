#pragma once

// Parsing an XMP packet into a CXmpMetadata record and serialising the
// record back, over the XMP toolkit (exempi). Only the properties that the
// record holds are read; a serialisation written over the document's
// current packet keeps every other property of that packet.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/xmp_metadata.h"

// Reads the record's properties from `packet`. An empty packet, a toolkit
// that does not start and a packet that does not parse leave the record
// unchanged; otherwise every scalar field is replaced (a missing property
// gives the empty or zero value) and the history and extension-schema lists
// are rebuilt, so parsing one packet twice gives the record of one parse.
void ParseXmpPacket(CXmpMetadata* record, const std::vector<uint8_t>& packet);

// A complete writable packet (UTF-8, "\n" line ends, three blanks per
// level, 2048 bytes of padding) holding the record. The record's
// properties are written over `current` (the document's packet, may be
// empty): its other properties and the further items of the record's
// arrays (creators after the first, languages other than x-default) stay.
// A packet `current` that does not parse is replaced as a whole. Empty
// on failure.
std::vector<uint8_t> SerializeXmpPacket(const CXmpMetadata& record,
                                        const std::vector<uint8_t>& current = {});

// The date of an XMP date text ("2024-05-01T10:20:30+08:00", "2024",
// "2024-05-01T10:20Z"...), with the has-date, has-time and has-time-zone
// flags of the parts the text holds. A text that is not such a date gives
// the record as far as it was converted (all zero when nothing was).
CXmpDateTime ParseXmpDateString(std::string_view text);

// The XMP text of a date (empty for an all-zero record).
std::string FormatXmpDateString(const CXmpDateTime& date);
