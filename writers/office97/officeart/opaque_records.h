#pragma once

// Records carried from a loaded presentation to the written one without
// interpretation: blobs held as OpaqueRecord, and the round-trip slide sync
// container with its two strings and optional atom.

#include <cstdint>

#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeFontEmbedDataBlob = 0x0FB8;
inline constexpr uint16_t kRecTypeSoundDataBlob = 0x07E7;
inline constexpr uint16_t kRecTypeRoundTripCustomTableStyles12Atom = 0x0428;
inline constexpr uint16_t kRecTypeRoundTripOArtTextStyles12Atom = 0x0423;
inline constexpr uint16_t kRecTypeRoundTripSlideSyncInfo12 = 0x3714;
inline constexpr uint16_t kRecTypeRoundTripSlideSyncInfoAtom12 = 0x3715;

// All lenient.
void ReadFontEmbedDataBlob(OpaqueRecord& record, const Stream& stream);
void WriteFontEmbedDataBlob(OpaqueRecord& record, const Stream& stream);
void ReadSoundDataBlob(OpaqueRecord& record, const Stream& stream);
void WriteSoundDataBlob(OpaqueRecord& record, const Stream& stream);
void ReadRoundTripCustomTableStyles12Atom(OpaqueRecord& record, const Stream& stream);
void WriteRoundTripCustomTableStyles12Atom(OpaqueRecord& record, const Stream& stream);
void ReadRoundTripOArtTextStyles12Atom(OpaqueRecord& record, const Stream& stream);
void WriteRoundTripOArtTextStyles12Atom(OpaqueRecord& record, const Stream& stream);

#pragma pack(push, 1)
struct RoundTripSlideSyncInfoAtom12 {
  OfficeArtRecordHeader rh;
  uint8_t body[32];
};
#pragma pack(pop)

struct RoundTripSlideSyncInfo12 {
  OfficeArtRecordHeader rh;
  CString firstString;
  CString secondString;
  RoundTripSlideSyncInfoAtom12 slideSyncInfoAtom{};
};

// Lenient; its two strings are required.
void ReadRoundTripSlideSyncInfo12(RoundTripSlideSyncInfo12& record, const Stream& stream);
void WriteRoundTripSlideSyncInfo12(RoundTripSlideSyncInfo12& record, const Stream& stream);

}  // namespace ppt97
