#pragma once

// The records that tie a presentation's streams together: the current user
// record of the "Current User" stream, and the user edit, persist directory
// and slide persist atoms of the "PowerPoint Document" stream.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeCurrentUserAtom = 0x0FF6;
inline constexpr uint16_t kRecTypeUserEditAtom = 0x0FF5;
inline constexpr uint16_t kRecTypePersistDirectoryAtom = 0x1772;
inline constexpr uint16_t kRecTypeSlidePersistAtom = 0x03F3;
// A persist directory entry's count has 12 bits.
inline constexpr uint32_t kMaxPersistEntryCount = 4095;

#pragma pack(push, 1)
// The header and fixed fields of the current user record, up to unused.
struct CurrentUserFixed {
  OfficeArtRecordHeader rh;
  uint32_t size;
  uint32_t headerToken;
  uint32_t offsetToCurrentEdit;
  uint16_t lenUserName;
  uint16_t docFileVersion;
  uint8_t majorVersion;
  uint8_t minorVersion;
  uint16_t unused;
};

struct UserEditAtom {
  OfficeArtRecordHeader rh;
  uint32_t lastSlideIdRef;
  uint16_t version;
  uint8_t minorVersion;
  uint8_t majorVersion;
  uint32_t offsetLastEdit;
  uint32_t offsetPersistDirectory;
  uint32_t docPersistIdRef;
  uint32_t persistIdSeed;
  uint16_t lastView;
  uint16_t unused;
};

struct SlidePersistAtom {
  OfficeArtRecordHeader rh;
  uint32_t persistIdRef;
  uint32_t flags;
  int32_t cTexts;
  uint32_t slideId;
  uint32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(CurrentUserFixed) == 28 && sizeof(UserEditAtom) == 36 && sizeof(SlidePersistAtom) == 28);

struct CurrentUserAtom {
  CurrentUserFixed fixed{};
  std::string ansiUserName;
  uint32_t relVersion = 0;
  std::wstring unicodeUserName;
};

struct PersistDirectoryEntry {
  // persistId in the low 20 bits, cPersist in the high 12.
  uint32_t word = 0;
  std::vector<uint32_t> offsets;
};

struct PersistDirectoryAtom {
  OfficeArtRecordHeader rh;
  std::vector<PersistDirectoryEntry> entries;
};

// Strict. The names are sized from lenUserName after checking the bytes
// left.
void ReadCurrentUserAtom(CurrentUserAtom& atom, const Stream& stream);
// lenUserName becomes the Unicode name's length (16 bits); the ANSI name is
// written with exactly that many bytes, cut or zero-padded.
void WriteCurrentUserAtom(CurrentUserAtom& atom, const Stream& stream);
// Strict; exactly 28 body bytes whatever recLen says.
void ReadUserEditAtom(UserEditAtom& atom, const Stream& stream);
void WriteUserEditAtom(UserEditAtom& atom, const Stream& stream);
// Strict; the entries must end exactly at recLen.
void ReadPersistDirectoryAtom(PersistDirectoryAtom& atom, const Stream& stream);
// Each entry's count is the number of offsets it holds; an entry of more
// than 4095 offsets goes out as several entries, the persist id advancing.
void WritePersistDirectoryAtom(PersistDirectoryAtom& atom, const Stream& stream);
// All zero, header 0, 0, 0x03F3, 20.
void InitSlidePersistAtom(SlidePersistAtom& atom);

}  // namespace ppt97
