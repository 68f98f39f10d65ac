#pragma once

// The AnimationInfo container (0x1014) of a shape's client data: its
// 28-byte atom and an optional sound, carried through unchanged.

#include <cstdint>

#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/officeart/sound.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeAnimationInfo = 0x1014;
inline constexpr uint16_t kRecTypeAnimationInfoAtom = 0x0FF1;

#pragma pack(push, 1)
struct AnimationInfoAtom {
  OfficeArtRecordHeader rh;
  uint32_t dimColor;
  uint32_t flags;
  uint32_t soundIdRef;
  int32_t delayTime;
  int16_t orderID;
  uint16_t slideCount;
  uint8_t animBuildType;
  uint8_t animEffect;
  uint8_t animEffectDirection;
  uint8_t animAfterEffect;
  uint8_t textBuildSubEffect;
  uint8_t fSaveWithCache;
  uint16_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(AnimationInfoAtom) == 36);

struct AnimationInfoContainer {
  OfficeArtRecordHeader rh;
  AnimationInfoAtom atom{};
  SoundContainer sound;
};

// Lenient.
void ReadAnimationInfoContainer(AnimationInfoContainer& container, const Stream& stream);
void WriteAnimationInfoContainer(AnimationInfoContainer& container, const Stream& stream);

}  // namespace ppt97
