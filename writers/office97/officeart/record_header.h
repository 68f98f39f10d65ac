#pragma once

// OfficeArtRecordHeader: the 8-byte header that begins every OfficeArt and
// PowerPoint 97 record, in memory exactly as in the file (little-endian):
// recVer in bits 0-3 and recInstance in bits 4-15 of the first 16-bit word,
// then recType and recLen. A header whose recType is 0 marks an absent
// record: readers leave a missing optional record so and writers skip it.

#include <bit>
#include <cstdint>

namespace ppt97 {

static_assert(std::endian::native == std::endian::little,
              "records are moved to and from the file as their memory image");

#pragma pack(push, 1)
struct OfficeArtRecordHeader {
  uint16_t verInstance = 0;
  uint16_t recType = 0;
  uint32_t recLen = 0;
};
#pragma pack(pop)
static_assert(sizeof(OfficeArtRecordHeader) == 8);

inline uint16_t GetRecordType(const OfficeArtRecordHeader& header) { return header.recType; }
inline void SetRecordLength(OfficeArtRecordHeader& header, uint32_t length) {
  if (header.recLen != length) header.recLen = length;
}
inline uint16_t GetRecordVersion(const OfficeArtRecordHeader& header) {
  return static_cast<uint16_t>(header.verInstance & 0xF);
}
inline uint16_t GetRecordInstance(const OfficeArtRecordHeader& header) {
  return static_cast<uint16_t>(header.verInstance >> 4);
}
// Stores the low 12 bits of `instance`; recVer stays.
inline void SetRecordInstance(OfficeArtRecordHeader& header, uint32_t instance) {
  header.verInstance = static_cast<uint16_t>(((instance & 0xFFF) << 4) | (header.verInstance & 0xF));
}
inline bool IsRecordAbsent(const OfficeArtRecordHeader& header) { return header.recType == 0; }

// Stores the whole header: the first word is (recInstance << 4) | (recVer &
// 0xF) cut to 16 bits, so only the low 12 bits of recInstance survive.
inline void SetRecordHeader(OfficeArtRecordHeader& header, uint32_t recVer, uint32_t recInstance,
                            uint16_t recType, uint32_t recLen) {
  header.verInstance = static_cast<uint16_t>((recInstance << 4) | (recVer & 0xF));
  header.recType = recType;
  header.recLen = recLen;
}

}  // namespace ppt97
