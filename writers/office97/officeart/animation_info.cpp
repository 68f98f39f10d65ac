/*
 * Reads and writes a shape's animation record as a container of one fixed atom followed by a
 * sound. Both directions go through the children in the same order, so the two functions must
 * change together.
 */
#include "writers/office97/officeart/animation_info.h"

namespace ppt97 {

void ReadAnimationInfoContainer(AnimationInfoContainer& container, const Stream& stream) {
  ReadRecord(stream, container.rh, kRecTypeAnimationInfo, [&] {
    ReadFixedAtom(stream, container.atom, kRecTypeAnimationInfoAtom, false);
    ReadSoundContainer(container.sound, stream, false);
  }, false);
}

void WriteAnimationInfoContainer(AnimationInfoContainer& container, const Stream& stream) {
  WriteRecord(stream, container.rh, kRecTypeAnimationInfo, [&] {
    WriteFixedAtom(stream, container.atom, kRecTypeAnimationInfoAtom);
    WriteSoundContainer(container.sound, stream);
  });
}

}  // namespace ppt97
