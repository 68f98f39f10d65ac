/*
 * Builds typed property values and packs them into a property-set stream with one section. Each
 * property function starts its value with Typed, appends the data and pads where the size may not
 * be a multiple of 4. PropertySetStream then joins the finished values and works out their
 * offsets, so it relies on each value being padded already.
 */
#include "writers/office97/tools/property_set_writer.h"

namespace office97_tools {

namespace {

void Put(std::vector<uint8_t>& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Property Typed(uint32_t id, uint16_t type) {
  Property property;
  property.id = id;
  Put(property.value, type, 2);
  Put(property.value, 0, 2);
  return property;
}

// Counts from the start of the vector, so it aligns the type and the data together.
void Pad4(std::vector<uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

Property Int16Property(uint32_t id, int16_t value) {
  Property property = Typed(id, 2);
  // For example, -535 becomes 0xFDE9 and is stored as E9 FD, followed by two zero bytes.
  Put(property.value, static_cast<uint16_t>(value), 2);
  Pad4(property.value);
  return property;
}

Property Int32Property(uint32_t id, int32_t value) {
  Property property = Typed(id, 3);
  Put(property.value, static_cast<uint32_t>(value), 4);
  return property;
}

Property BoolProperty(uint32_t id, bool value) {
  Property property = Typed(id, 11);
  Put(property.value, value ? 0xFFFF : 0, 2);
  Pad4(property.value);
  return property;
}

Property StringProperty(uint32_t id, const std::string& bytes) {
  Property property = Typed(id, 0x1E);
  // The size counts the terminator but not the padding: "abcd" gives 5, then five bytes and three
  // zeros.
  Put(property.value, bytes.size() + 1, 4);
  property.value.insert(property.value.end(), bytes.begin(), bytes.end());
  property.value.push_back(0);
  Pad4(property.value);
  return property;
}

Property FileTimeProperty(uint32_t id, uint64_t value) {
  Property property = Typed(id, 0x40);
  Put(property.value, value, 8);
  return property;
}

FormatId SummaryInformationId() {
  return {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10, 0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
}

FormatId DocumentSummaryInformationId() {
  return {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10, 0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
}

std::vector<uint8_t> PropertySetStream(const FormatId& formatId, const std::vector<Property>& properties,
                                       size_t padTo) {
  std::vector<uint8_t> out;
  Put(out, 0xFFFE, 2);
  Put(out, 0, 2);
  Put(out, 0x00020005, 4);
  out.insert(out.end(), 16, 0);
  Put(out, 1, 4);
  out.insert(out.end(), formatId.begin(), formatId.end());
  // The section starts at byte 48: 28 bytes of stream header, 16 of format id and these 4.
  Put(out, 48, 4);

  std::vector<uint8_t> section;
  const uint32_t headerBytes = 8 + 8 * static_cast<uint32_t>(properties.size());
  std::vector<uint8_t> values;
  std::vector<uint8_t> pairs;
  for (const Property& property : properties) {
    Put(pairs, property.id, 4);
    // Offsets count from the start of the section. With two properties the header takes 24 bytes,
    // so an 8-byte first value lies at 24 and the second at 32.
    Put(pairs, headerBytes + values.size(), 4);
    values.insert(values.end(), property.value.begin(), property.value.end());
  }
  Put(section, headerBytes + values.size(), 4);
  Put(section, properties.size(), 4);
  section.insert(section.end(), pairs.begin(), pairs.end());
  section.insert(section.end(), values.begin(), values.end());
  out.insert(out.end(), section.begin(), section.end());
  // Only ever grows the stream; a longer one is kept whole. The section size above leaves this
  // padding out.
  if (out.size() < padTo) out.resize(padTo, 0);
  return out;
}

}  // namespace office97_tools
