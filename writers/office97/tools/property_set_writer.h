#pragma once

// A property-set stream of one section: the stream header (byte order
// FE FF, version 0, system id, zero class id, one section), the section's
// format id and offset, then the section: its size, its property count, the
// id and offset pairs in the given order, and the typed values, each padded
// to 4 bytes. The stream is padded with zero bytes to `padTo`.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace office97_tools {

using FormatId = std::array<uint8_t, 16>;

struct Property {
  uint32_t id = 0;
  // The typed value: the 16-bit type, two zero bytes, then the value.
  std::vector<uint8_t> value;
};

Property Int16Property(uint32_t id, int16_t value);
Property Int32Property(uint32_t id, int32_t value);
Property BoolProperty(uint32_t id, bool value);
// An 8-bit string in the section's code page: its size with the
// terminator, the bytes and a zero byte.
Property StringProperty(uint32_t id, const std::string& bytes);
Property FileTimeProperty(uint32_t id, uint64_t value);

// The summary and document summary format ids.
FormatId SummaryInformationId();
FormatId DocumentSummaryInformationId();

std::vector<uint8_t> PropertySetStream(const FormatId& formatId, const std::vector<Property>& properties,
                                       size_t padTo);

}  // namespace office97_tools
