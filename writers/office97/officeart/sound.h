#pragma once

// The sound collection (0x07E4) with its atom, and the sound container
// (0x07E6) that the collection and the animation info hold: carried
// through unchanged but for recomputed lengths.

#include <cstdint>
#include <vector>

#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeSoundCollection = 0x07E4;
inline constexpr uint16_t kRecTypeSoundCollectionAtom = 0x07E5;
inline constexpr uint16_t kRecTypeSound = 0x07E6;

#pragma pack(push, 1)
struct SoundCollectionAtom {
  OfficeArtRecordHeader rh;
  uint32_t soundIdSeed;
};
// The extension string held as its header and four raw code units.
struct SoundExtensionBlock {
  OfficeArtRecordHeader rh;
  uint8_t body[8];
};
#pragma pack(pop)

struct SoundContainer {
  OfficeArtRecordHeader rh;
  CString soundName;
  SoundExtensionBlock soundExtension{};
  CString soundId;
  CString soundBuiltinId;
  OpaqueRecord soundData;
};

struct SoundCollectionContainer {
  OfficeArtRecordHeader rh;
  SoundCollectionAtom soundCollectionAtom{};
  std::vector<SoundContainer> rgSoundContainer;
};

void ReadSoundCollectionContainer(SoundCollectionContainer& collection, const Stream& stream, bool strict);
void WriteSoundCollectionContainer(SoundCollectionContainer& collection, const Stream& stream);
void ReadSoundContainer(SoundContainer& sound, const Stream& stream, bool strict);
void WriteSoundContainer(SoundContainer& sound, const Stream& stream);

}  // namespace ppt97
