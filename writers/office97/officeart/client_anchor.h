#pragma once

// The client anchor (0xF010) of a shape container: a body of recLen bytes,
// shared between copies of the record. recLen 4 is four bytes, 8 a
// SmallRectStruct and 16 a RectStruct (top, left, right, bottom each);
// a body of any other length is kept as its bytes.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeClientAnchor = 0xF010;

#pragma pack(push, 1)
struct SmallRectStruct {
  int16_t top;
  int16_t left;
  int16_t right;
  int16_t bottom;
};
struct RectStruct {
  int32_t top;
  int32_t left;
  int32_t right;
  int32_t bottom;
};
#pragma pack(pop)

struct OfficeArtClientAnchor {
  OfficeArtRecordHeader rh;
  std::shared_ptr<std::vector<uint8_t>> body;
};

// Lenient. The body is replaced by a new one of recLen bytes.
void ReadClientAnchor(OfficeArtClientAnchor& anchor, const Stream& stream);
// recLen bytes of the body (as far as it goes); none without a body.
void WriteClientAnchor(OfficeArtClientAnchor& anchor, const Stream& stream);
// recType 0xF010 and recLen 8; recVer and recInstance stay.
void InitClientAnchorHeader(OfficeArtClientAnchor& anchor);
// New bodies: the low 16 bits of each value (recLen 8), the values (recLen
// 16), or the low 8 bits of each in argument order (recLen 4).
void SetClientAnchorSmall(OfficeArtClientAnchor& anchor, int32_t top, int32_t left, int32_t right, int32_t bottom);
void SetClientAnchorRect(OfficeArtClientAnchor& anchor, int32_t top, int32_t left, int32_t right, int32_t bottom);
void SetClientAnchorLarge(OfficeArtClientAnchor& anchor, int32_t a, int32_t b, int32_t c, int32_t d);
// The body as a SmallRectStruct when recLen is 8 and the body holds one.
bool GetClientAnchorSmall(const OfficeArtClientAnchor& anchor, SmallRectStruct& rect);

}  // namespace ppt97
