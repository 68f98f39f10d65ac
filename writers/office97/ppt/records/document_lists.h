/*
 * Declares in-memory forms for these records and the read and write function pairs that move them
 * through a Stream. The record structures begin with their own header, and nested records keep
 * theirs too, so the nesting in memory follows the nesting on the stream. Fixed-size atoms are
 * packed to their stream layout, while those of varying length hold vectors or strings and must be
 * handled field by field. Children that are not interpreted stay as OpaqueRecord.
 */
#pragma once

// Children of the document container carried from the template or a loaded
// presentation to the written one: the drawing group wrapper, the document
// info list, the external object list, the summary with its bookmarks, the
// routing slip, the slide show settings and the named shows.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/office97/officeart/dgg_container.h"
#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeDrawingGroup = 0x040B;
inline constexpr uint16_t kRecTypeDocInfoList = 0x07D0;
inline constexpr uint16_t kRecTypeExObjList = 0x0409;
inline constexpr uint16_t kRecTypeExObjListAtom = 0x040A;
inline constexpr uint16_t kRecTypeSummary = 0x0402;
inline constexpr uint16_t kRecTypeBookmarkCollection = 0x07E3;
inline constexpr uint16_t kRecTypeBookmarkSeedAtom = 0x07E9;
inline constexpr uint16_t kRecTypeBookmarkEntity = 0x0FD0;
inline constexpr uint16_t kRecTypeDocRoutingSlipAtom = 0x0406;
inline constexpr uint16_t kRecTypeSlideShowDocInfoAtom = 0x0401;
inline constexpr uint16_t kRecTypeNamedShows = 0x0410;
inline constexpr uint16_t kRecTypeNamedShow = 0x0411;
inline constexpr uint16_t kRecTypeNamedShowSlidesAtom = 0x0412;

struct DrawingGroupContainer {
  OfficeArtRecordHeader rh;
  officeart::CDggContainerData OfficeArtDgg;
};

struct DocInfoListContainer {
  OfficeArtRecordHeader rh;
  std::vector<OpaqueRecord> rgChildRec;
};

#pragma pack(push, 1)
struct ExObjListAtom {
  OfficeArtRecordHeader rh;
  uint32_t exObjIdSeed;
};
struct BookmarkSeedAtom {
  OfficeArtRecordHeader rh;
  uint32_t bookmarkIdSeed;
};
struct BookmarkEntityAtom {
  OfficeArtRecordHeader rh;
  uint32_t bookmarkID;
  // The field takes 64 bytes whatever the length of the name, which keeps the atom at a fixed
  // size.
  uint8_t bookmarkName[64];
};
// The unknown fields hold the others in place: recipientCount lies at offset 16, after the 8-byte
// header, slipSize and unknown1, and would move to 12 if unknown1 were dropped.
struct DocRoutingSlipFixed {
  OfficeArtRecordHeader rh;
  uint32_t slipSize;
  uint32_t unknown1;
  uint32_t recipientCount;
  uint32_t unknown2;
  uint32_t unknown3;
  uint32_t unknown4;
};
struct SlideShowDocInfoAtom {
  OfficeArtRecordHeader rh;
  uint8_t body[80];
};
#pragma pack(pop)
// Stops the build if padding or a changed header shifts the fields: 8 + 4 + 64 = 76, 8 + 6 * 4 =
// 32 and 8 + 80 = 88.
static_assert(sizeof(BookmarkEntityAtom) == 76 && sizeof(DocRoutingSlipFixed) == 32 &&
              sizeof(SlideShowDocInfoAtom) == 88);

struct ExObjListContainer {
  OfficeArtRecordHeader rh;
  ExObjListAtom exObjListAtom{};
  std::vector<OpaqueRecord> rgChildRec;
};

// Three headers meet here: the entry's own, the one inside the atom and the one inside the name.
struct BookmarkEntry {
  OfficeArtRecordHeader rh;
  BookmarkEntityAtom bookmarkEntityAtom{};
  CString name;
};

struct BookmarkCollectionContainer {
  OfficeArtRecordHeader rh;
  BookmarkSeedAtom bookmarkSeedAtom{};
  std::vector<BookmarkEntry> entries;
};

// A bookmark lies under this header, the collection's and its entry's, so a longer name lengthens
// all three records.
struct SummaryContainer {
  OfficeArtRecordHeader rh;
  BookmarkCollectionContainer bookmarkCollection;
};

struct DocRoutingSlipString {
  uint16_t stringType = 0;
  // One less than the bytes that follow: 5 means 6 bytes, 0 means 1, and 65535 means 65536, a
  // count that no longer fits in 16 bits.
  uint16_t stringLength = 0;
  // stringLength + 1 bytes as read.
  std::string text;
};

// The number of recipients exists twice, as fixed.recipientCount and as the size of the vector;
// adding to the vector does not by itself change the count.
struct DocRoutingSlipAtom {
  DocRoutingSlipFixed fixed{};
  DocRoutingSlipString originator;
  std::vector<DocRoutingSlipString> recipients;
  DocRoutingSlipString subject;
  DocRoutingSlipString message;
  std::vector<uint8_t> trailingBytes;
};

// Holds a vector, so unlike the packed atoms it cannot be copied to or from the stream as one
// block. Three ids take 12 bytes.
struct NamedShowSlidesAtom {
  OfficeArtRecordHeader rh;
  std::vector<uint32_t> slideIds;
};

struct NamedShowContainer {
  OfficeArtRecordHeader rh;
  CString name;
  NamedShowSlidesAtom slides;
};

struct NamedShowsContainer {
  OfficeArtRecordHeader rh;
  std::vector<NamedShowContainer> namedShows;
};

void ReadDrawingGroupContainer(DrawingGroupContainer& group, const Stream& stream, bool strict);
// Like the other record writers here it takes a non-const reference, so a write may change the
// structure; pass a copy where the original must stay as it was.
void WriteDrawingGroupContainer(DrawingGroupContainer& group, const Stream& stream);

bool IsDocInfoListChildType(uint32_t type);
void ReadDocInfoListContainer(DocInfoListContainer& list, const Stream& stream, bool strict);
void WriteDocInfoListContainer(DocInfoListContainer& list, const Stream& stream);

bool IsExternalObjectListChildType(uint32_t type);
// Lenient.
void ReadExternalObjectListContainer(ExObjListContainer& list, const Stream& stream);
void WriteExternalObjectListContainer(ExObjListContainer& list, const Stream& stream);

void ReadSummary(SummaryContainer& summary, const Stream& stream, bool strict);
void WriteSummary(SummaryContainer& summary, const Stream& stream);
void ReadBookmarkCollection(BookmarkCollectionContainer& collection, const Stream& stream);
void WriteBookmarkCollection(BookmarkCollectionContainer& collection, const Stream& stream);
void ReadBookmarkEntry(BookmarkEntry& entry, const Stream& stream);
void WriteBookmarkEntry(BookmarkEntry& entry, const Stream& stream);

// The recipient count and string lengths are checked against the bytes left
// before anything is read or sized from them.
void ReadDocRoutingSlipAtom(DocRoutingSlipAtom& slip, const Stream& stream, bool strict);
void WriteDocRoutingSlipAtom(DocRoutingSlipAtom& slip, const Stream& stream);
// These strings have no record header, only a type and a length, so there is no strict flag to
// choose what happens when one is absent.
void ReadDocRoutingSlipString(DocRoutingSlipString& text, const Stream& stream);
void WriteDocRoutingSlipString(const DocRoutingSlipString& text, const Stream& stream);

// Lenient.
void ReadSlideShowDocInfoAtom(SlideShowDocInfoAtom& atom, const Stream& stream);
void WriteSlideShowDocInfoAtom(SlideShowDocInfoAtom& atom, const Stream& stream);
// Lenient; its entries strict.
void ReadNamedShowsContainer(NamedShowsContainer& shows, const Stream& stream);
void WriteNamedShowsContainer(NamedShowsContainer& shows, const Stream& stream);
void ReadNamedShowContainer(NamedShowContainer& show, const Stream& stream, bool strict);
void WriteNamedShowContainer(NamedShowContainer& show, const Stream& stream);
void ReadNamedShowSlidesAtom(NamedShowSlidesAtom& atom, const Stream& stream);
void WriteNamedShowSlidesAtom(NamedShowSlidesAtom& atom, const Stream& stream);

}  // namespace ppt97
