#pragma once

// The InteractiveInfo container (0x0FF2): what a click on or a pointer over
// a shape or text does, as its 16-byte atom and an optional macro name,
// carried through unchanged.

#include <cstdint>

#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeInteractiveInfo = 0x0FF2;
inline constexpr uint16_t kRecTypeInteractiveInfoAtom = 0x0FF3;

#pragma pack(push, 1)
struct InteractiveInfoAtom {
  OfficeArtRecordHeader rh;
  uint32_t soundIdRef;
  uint32_t exHyperlinkIdRef;
  uint8_t action;
  uint8_t oleVerb;
  uint8_t jump;
  uint8_t flags;
  uint8_t hyperlinkType;
  uint8_t unused[3];
};
#pragma pack(pop)
static_assert(sizeof(InteractiveInfoAtom) == 24);

struct InteractiveInfoContainer {
  OfficeArtRecordHeader rh;
  InteractiveInfoAtom atom{};
  CString macroName;
};

// Lenient.
void ReadInteractiveInfoContainer(InteractiveInfoContainer& container, const Stream& stream);
void WriteInteractiveInfoContainer(InteractiveInfoContainer& container, const Stream& stream);

}  // namespace ppt97
