/*
 * Moves the current user, user edit and persist directory records between stream and memory, and
 * prepares empty slide persist atoms. Records of varying length do their body in a callback that
 * starts just past the 8-byte header. Writers store the counts they derive back into the structure
 * they are given.
 */
#include "writers/office97/ppt/records/persist_records.h"

#include <algorithm>
#include <cstring>

namespace ppt97 {

void ReadCurrentUserAtom(CurrentUserAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.fixed.rh, kRecTypeCurrentUserAtom, [&] {
    IBinaryStream& s = *stream;
    // CurrentUserFixed includes the header, so the position goes back over it; otherwise each
    // field would be filled from bytes 8 too far on.
    s.Seek(-8, kBinarySeekCurrent);
    RequireBytes(s, sizeof(CurrentUserFixed));
    s.Read(&atom.fixed, sizeof(CurrentUserFixed));
    // Counts characters, not bytes: for 5, the ANSI name takes 5 bytes and the Unicode name 10,
    // with relVersion between them.
    const int32_t count = atom.fixed.lenUserName;
    ReadAnsiString(atom.ansiUserName, stream, count);
    RequireBytes(s, 4);
    s.Read(&atom.relVersion, 4);
    ReadUtf16String(atom.unicodeUserName, stream, count);
  }, true);
}

void WriteCurrentUserAtom(CurrentUserAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.fixed.rh, kRecTypeCurrentUserAtom, [&] {
    IBinaryStream& s = *stream;
    s.Seek(-8, kBinarySeekCurrent);
    atom.fixed.lenUserName = static_cast<uint16_t>(atom.unicodeUserName.size());
    s.Write(&atom.fixed, sizeof(CurrentUserFixed));
    std::string ansi = atom.ansiUserName;
    ansi.resize(atom.fixed.lenUserName, '\0');
    WriteAnsiString(ansi, stream);
    s.Write(&atom.relVersion, 4);
    std::wstring unicode = atom.unicodeUserName;
    // Changes nothing unless the 16-bit length wrapped: a name of 65537 units gives a length of 1
    // and is cut to match it.
    unicode.resize(atom.fixed.lenUserName);
    WriteUtf16String(unicode, stream);
  });
}

void ReadUserEditAtom(UserEditAtom& atom, const Stream& stream) {
  ReadFixedAtom(stream, atom, kRecTypeUserEditAtom, true);
}

void WriteUserEditAtom(UserEditAtom& atom, const Stream& stream) {
  WriteFixedAtom(stream, atom, kRecTypeUserEditAtom);
}

void ReadPersistDirectoryAtom(PersistDirectoryAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.rh, kRecTypePersistDirectoryAtom, [&] {
    ReadItemsWithin(stream, static_cast<int32_t>(atom.rh.recLen), [&] {
      PersistDirectoryEntry entry;
      RequireBytes(*stream, 4);
      stream->Read(&entry.word, 4);
      // A word of 0x00300005 means 3 offsets, for persist ids from 5 on.
      const uint32_t count = entry.word >> 20;
      if (count) {
        const std::vector<uint8_t> bytes = ReadBytes(*stream, 4 * static_cast<int64_t>(count));
        entry.offsets.resize(count);
        std::memcpy(entry.offsets.data(), bytes.data(), bytes.size());
      }
      atom.entries.push_back(std::move(entry));
    });
  }, true);
}

void WritePersistDirectoryAtom(PersistDirectoryAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.rh, kRecTypePersistDirectoryAtom, [&] {
    for (auto& entry : atom.entries) {
      uint32_t first = entry.word & 0xFFFFF;
      size_t done = 0;
      // Runs at least once, so an entry without offsets still writes its word. With 9000 offsets
      // from id 10 it writes runs of 4095, 4095 and 810, starting at ids 10, 4105 and 8200.
      do {
        const size_t count = std::min<size_t>(kMaxPersistEntryCount, entry.offsets.size() - done);
        const uint32_t word = (first & 0xFFFFF) | (static_cast<uint32_t>(count) << 20);
        // Only the first run goes back into memory, which keeps the starting id for a later write.
        if (done == 0) entry.word = word;
        stream->Write(&word, 4);
        for (size_t i = 0; i < count; ++i) stream->Write(&entry.offsets[done + i], 4);
        done += count;
        first += static_cast<uint32_t>(count);
      } while (done < entry.offsets.size());
    }
  });
}

void InitSlidePersistAtom(SlidePersistAtom& atom) {
  atom = SlidePersistAtom{};
  // The length leaves out the header: 28 - 8 = 20.
  SetRecordHeader(atom.rh, 0, 0, kRecTypeSlidePersistAtom, 20);
}

}  // namespace ppt97
