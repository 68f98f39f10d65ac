/*
 * Reads and writes a sound collection and its sounds as nested records. Each container passes the
 * record framework a lambda for its children, and the read and write lambdas list the same
 * children in the same order, so a change to one side has to be matched in the other.
 */
#include "writers/office97/officeart/sound.h"

#include "writers/office97/officeart/opaque_records.h"

namespace ppt97 {

void ReadSoundContainer(SoundContainer& sound, const Stream& stream, bool strict) {
  ReadRecord(stream, sound.rh, kRecTypeSound, [&] {
    ReadCString(sound.soundName, stream, true);
    ReadFixedAtom(stream, sound.soundExtension, kRecTypeCString, false);
    ReadCString(sound.soundId, stream, true);
    ReadCString(sound.soundBuiltinId, stream, false);
    ReadSoundDataBlob(sound.soundData, stream);
  }, strict);
}

void WriteSoundContainer(SoundContainer& sound, const Stream& stream) {
  WriteRecord(stream, sound.rh, kRecTypeSound, [&] {
    WriteCString(sound.soundName, stream);
    WriteFixedAtom(stream, sound.soundExtension, kRecTypeCString);
    WriteCString(sound.soundId, stream);
    WriteCString(sound.soundBuiltinId, stream);
    WriteSoundDataBlob(sound.soundData, stream);
  });
}

void ReadSoundCollectionContainer(SoundCollectionContainer& collection, const Stream& stream, bool strict) {
  ReadRecord(stream, collection.rh, kRecTypeSoundCollection, [&] {
    const uint32_t declared = collection.rh.recLen;
    ReadFixedAtom(stream, collection.soundCollectionAtom, kRecTypeSoundCollectionAtom, false);
    // 12 is the full size of soundCollectionAtom, an 8-byte header plus a 4-byte seed, so a
    // declared length of 112 leaves 100 bytes for sounds.
    ReadItemsWithin(stream, static_cast<int32_t>(declared - 12), [&] {
      SoundContainer sound;
      // Sounds inside a collection are read strictly, whatever the caller passed for the
      // collection itself.
      ReadSoundContainer(sound, stream, true);
      collection.rgSoundContainer.push_back(std::move(sound));
    });
  }, strict);
}

void WriteSoundCollectionContainer(SoundCollectionContainer& collection, const Stream& stream) {
  WriteRecord(stream, collection.rh, kRecTypeSoundCollection, [&] {
    WriteFixedAtom(stream, collection.soundCollectionAtom, kRecTypeSoundCollectionAtom);
    for (auto& sound : collection.rgSoundContainer) WriteSoundContainer(sound, stream);
  });
}

}  // namespace ppt97
