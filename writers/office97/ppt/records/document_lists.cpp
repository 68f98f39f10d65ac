/*
 * Reads and writes the lists and smaller records found inside the document container. Each reader
 * has a writer that handles the same members in the same order, so a change to one side has to be
 * made on the other. Lists of mixed children keep each child as an opaque record and check only
 * its type, whereas bookmarks, named shows and the routing slip are taken apart into fields. Where
 * a list has no stored count, the record length decides where it ends.
 */
#include "writers/office97/ppt/records/document_lists.h"

#include <cstring>

namespace ppt97 {

namespace {

// One opaque child of a list accepted by `accept`, strict.
template <typename Predicate>
void ReadListChild(std::vector<OpaqueRecord>& list, const Stream& stream, Predicate accept) {
  OpaqueRecord child;
  ReadRecordMatching(stream, child.rh, accept, [&] { ReadOpaqueRecordBody(child, stream); }, true);
  // Appended only once the body is read, so a child that throws midway leaves no partial entry.
  list.push_back(std::move(child));
}

// Takes the same predicate as the reader, so the types allowed in a list are defined in one place
// for both directions.
template <typename Predicate>
void WriteListChildren(std::vector<OpaqueRecord>& list, const Stream& stream, Predicate accept) {
  for (auto& child : list)
    WriteRecordMatching(stream, child.rh, accept, [&] { WriteOpaqueRecordBody(child, stream); });
}

}  // namespace

void ReadDrawingGroupContainer(DrawingGroupContainer& group, const Stream& stream, bool strict) {
  ReadRecord(stream, group.rh, kRecTypeDrawingGroup, [&] { officeart::ReadDggContainer(group.OfficeArtDgg, stream); },
             strict);
}

void WriteDrawingGroupContainer(DrawingGroupContainer& group, const Stream& stream) {
  WriteRecord(stream, group.rh, kRecTypeDrawingGroup, [&] { officeart::WriteDggContainer(group.OfficeArtDgg, stream); });
}

bool IsDocInfoListChildType(uint32_t type) {
  // Only the low 16 bits are compared, so 0x000103FF counts as 0x03FF.
  switch (type & 0xFFFF) {
    case 0x03FA: case 0x03FF: case 0x0407: case 0x0408: case 0x0413: case 0x0414: case 0x1388:
      return true;
    default:
      return false;
  }
}

void ReadDocInfoListContainer(DocInfoListContainer& list, const Stream& stream, bool strict) {
  ReadRecord(stream, list.rh, kRecTypeDocInfoList, [&] {
    // The children fill the whole body, so recLen is the only bound; a length of 0 gives an empty
    // list.
    ReadItemsWithin(stream, static_cast<int32_t>(list.rh.recLen),
                    [&] { ReadListChild(list.rgChildRec, stream, IsDocInfoListChildType); });
  }, strict);
}

void WriteDocInfoListContainer(DocInfoListContainer& list, const Stream& stream) {
  WriteRecord(stream, list.rh, kRecTypeDocInfoList, [&] { WriteListChildren(list.rgChildRec, stream, IsDocInfoListChildType); });
}

bool IsExternalObjectListChildType(uint32_t type) {
  switch (type & 0xFFFF) {
    case 0x0FCC: case 0x0FCE: case 0x0FD7: case 0x0FEE: case 0x1006:
    case 0x1007: case 0x100D: case 0x100E: case 0x100F: case 0x1010:
      return true;
    default:
      return false;
  }
}

void ReadExternalObjectListContainer(ExObjListContainer& list, const Stream& stream) {
  ReadRecord(stream, list.rh, kRecTypeExObjList, [&] {
    // The body starts with the list atom, for which 12 bytes are set aside; a recLen of 52 leaves
    // 40 bytes for the children.
    const int32_t length = static_cast<int32_t>(list.rh.recLen - 12);
    ReadFixedAtom(stream, list.exObjListAtom, kRecTypeExObjListAtom, false);
    ReadItemsWithin(stream, length, [&] { ReadListChild(list.rgChildRec, stream, IsExternalObjectListChildType); });
  }, false);
}

void WriteExternalObjectListContainer(ExObjListContainer& list, const Stream& stream) {
  WriteRecord(stream, list.rh, kRecTypeExObjList, [&] {
    WriteFixedAtom(stream, list.exObjListAtom, kRecTypeExObjListAtom);
    WriteListChildren(list.rgChildRec, stream, IsExternalObjectListChildType);
  });
}

void ReadBookmarkEntry(BookmarkEntry& entry, const Stream& stream) {
  ReadRecord(stream, entry.rh, kRecTypeBookmarkEntity, [&] {
    // The entry and the atom inside it carry the same record type, so only the nesting tells them
    // apart.
    ReadFixedAtom(stream, entry.bookmarkEntityAtom, kRecTypeBookmarkEntity, true);
    ReadCString(entry.name, stream, true);
  }, true);
}

void WriteBookmarkEntry(BookmarkEntry& entry, const Stream& stream) {
  WriteRecord(stream, entry.rh, kRecTypeBookmarkEntity, [&] {
    WriteFixedAtom(stream, entry.bookmarkEntityAtom, kRecTypeBookmarkEntity);
    WriteCString(entry.name, stream);
  });
}

void ReadBookmarkCollection(BookmarkCollectionContainer& collection, const Stream& stream) {
  ReadRecord(stream, collection.rh, kRecTypeBookmarkCollection, [&] {
    // As in the external object list, 12 bytes go to the leading atom and the rest to the entries.
    const int32_t length = static_cast<int32_t>(collection.rh.recLen - 12);
    ReadFixedAtom(stream, collection.bookmarkSeedAtom, kRecTypeBookmarkSeedAtom, true);
    ReadItemsWithin(stream, length, [&] {
      BookmarkEntry entry;
      ReadBookmarkEntry(entry, stream);
      collection.entries.push_back(std::move(entry));
    });
  }, true);
}

void WriteBookmarkCollection(BookmarkCollectionContainer& collection, const Stream& stream) {
  WriteRecord(stream, collection.rh, kRecTypeBookmarkCollection, [&] {
    WriteFixedAtom(stream, collection.bookmarkSeedAtom, kRecTypeBookmarkSeedAtom);
    for (auto& entry : collection.entries) WriteBookmarkEntry(entry, stream);
  });
}

void ReadSummary(SummaryContainer& summary, const Stream& stream, bool strict) {
  // strict applies to the summary record alone: once it is present, the bookmark collection inside
  // it is required.
  ReadRecord(stream, summary.rh, kRecTypeSummary, [&] { ReadBookmarkCollection(summary.bookmarkCollection, stream); },
             strict);
}

void WriteSummary(SummaryContainer& summary, const Stream& stream) {
  WriteRecord(stream, summary.rh, kRecTypeSummary, [&] { WriteBookmarkCollection(summary.bookmarkCollection, stream); });
}

void ReadDocRoutingSlipString(DocRoutingSlipString& text, const Stream& stream) {
  if (!stream) return;
  RequireBytes(*stream, 4);
  stream->Read(&text.stringType, 2);
  stream->Read(&text.stringLength, 2);
  // One byte more than the stated length is read, so a length of 5 takes 6 bytes, or 10 with the
  // two leading fields. The sum is made in 32 bits, so a length of 65535 does not wrap.
  ReadAnsiString(text.text, stream, static_cast<int32_t>(text.stringLength) + 1);
}

void WriteDocRoutingSlipString(const DocRoutingSlipString& text, const Stream& stream) {
  if (!stream) return;
  stream->Write(&text.stringType, 2);
  // The stored length goes out as it stands, so whoever changes the text has to set stringLength
  // as well.
  stream->Write(&text.stringLength, 2);
  WriteAnsiString(text.text, stream);
}

void ReadDocRoutingSlipAtom(DocRoutingSlipAtom& slip, const Stream& stream, bool strict) {
  ReadRecord(stream, slip.fixed.rh, kRecTypeDocRoutingSlipAtom, [&] {
    IBinaryStream& s = *stream;
    // The record header has already been consumed, but DocRoutingSlipFixed begins with it.
    // Stepping back 8 bytes lets the struct be read in one piece.
    s.Seek(-8, kBinarySeekCurrent);
    RequireBytes(s, sizeof(DocRoutingSlipFixed));
    s.Read(&slip.fixed, sizeof(DocRoutingSlipFixed));
    ReadDocRoutingSlipString(slip.originator, stream);
    // Every string takes at least 5 bytes: a count the bytes left cannot
    // hold fails before the list is sized from it.
    if (static_cast<int64_t>(slip.fixed.recipientCount) * 5 > BytesLeft(s)) throw CFormatError(s.Tell());
    std::vector<DocRoutingSlipString> recipients(slip.fixed.recipientCount);
    for (auto& recipient : recipients) ReadDocRoutingSlipString(recipient, stream);
    // Replaces the old list only after every recipient has been read.
    slip.recipients = std::move(recipients);
    ReadDocRoutingSlipString(slip.subject, stream);
    ReadDocRoutingSlipString(slip.message, stream);
    // recLen leaves out the 8-byte header, which is added back before comparing: recLen 100 and
    // slipSize 96 leave 12 trailing bytes. A slipSize beyond the record gives a negative number
    // and no trailing bytes.
    const int32_t trailing = static_cast<int32_t>(slip.fixed.rh.recLen + 8 - slip.fixed.slipSize);
    slip.trailingBytes = trailing > 0 ? ReadBytes(s, trailing) : std::vector<uint8_t>();
  }, strict);
}

void WriteDocRoutingSlipAtom(DocRoutingSlipAtom& slip, const Stream& stream) {
  WriteRecord(stream, slip.fixed.rh, kRecTypeDocRoutingSlipAtom, [&] {
    IBinaryStream& s = *stream;
    // Steps back over the header so that the fixed struct, which includes it, is written in its
    // place.
    s.Seek(-8, kBinarySeekCurrent);
    s.Write(&slip.fixed, sizeof(DocRoutingSlipFixed));
    WriteDocRoutingSlipString(slip.originator, stream);
    // The count was written with the fixed part and is not taken from this list, so recipientCount
    // must equal its size or the slip will not read back.
    for (const auto& recipient : slip.recipients) WriteDocRoutingSlipString(recipient, stream);
    WriteDocRoutingSlipString(slip.subject, stream);
    WriteDocRoutingSlipString(slip.message, stream);
    if (!slip.trailingBytes.empty()) s.Write(slip.trailingBytes.data(), static_cast<int64_t>(slip.trailingBytes.size()));
  });
}

void ReadSlideShowDocInfoAtom(SlideShowDocInfoAtom& atom, const Stream& stream) {
  ReadFixedAtom(stream, atom, kRecTypeSlideShowDocInfoAtom, false);
}

void WriteSlideShowDocInfoAtom(SlideShowDocInfoAtom& atom, const Stream& stream) {
  WriteFixedAtom(stream, atom, kRecTypeSlideShowDocInfoAtom);
}

void ReadNamedShowSlidesAtom(NamedShowSlidesAtom& atom, const Stream& stream) {
  ReadRecord(stream, atom.rh, kRecTypeNamedShowSlidesAtom, [&] {
    // Whole ids only: a recLen of 14 gives three ids, and the last 2 bytes are not read here.
    const uint32_t count = atom.rh.recLen / 4;
    const std::vector<uint8_t> bytes = ReadBytes(*stream, 4 * static_cast<int64_t>(count));
    std::vector<uint32_t> ids(count, 0);
    // With no ids both data pointers may be null, which memcpy does not allow even for zero bytes.
    if (count) std::memcpy(ids.data(), bytes.data(), bytes.size());
    atom.slideIds = std::move(ids);
  }, false);
}

void WriteNamedShowSlidesAtom(NamedShowSlidesAtom& atom, const Stream& stream) {
  WriteRecord(stream, atom.rh, kRecTypeNamedShowSlidesAtom, [&] {
    for (uint32_t id : atom.slideIds) stream->Write(&id, 4);
  });
}

void ReadNamedShowContainer(NamedShowContainer& show, const Stream& stream, bool strict) {
  ReadRecord(stream, show.rh, kRecTypeNamedShow, [&] {
    // Neither the name nor the slide list is required, so a show may come without either.
    ReadCString(show.name, stream, false);
    ReadNamedShowSlidesAtom(show.slides, stream);
  }, strict);
}

void WriteNamedShowContainer(NamedShowContainer& show, const Stream& stream) {
  WriteRecord(stream, show.rh, kRecTypeNamedShow, [&] {
    WriteCString(show.name, stream);
    WriteNamedShowSlidesAtom(show.slides, stream);
  });
}

void ReadNamedShowsContainer(NamedShowsContainer& shows, const Stream& stream) {
  ReadRecord(stream, shows.rh, kRecTypeNamedShows, [&] {
    ReadItemsWithin(stream, static_cast<int32_t>(shows.rh.recLen), [&] {
      NamedShowContainer show;
      // The outer record is optional, but once it is there each item in it has to be a named show.
      ReadNamedShowContainer(show, stream, true);
      shows.namedShows.push_back(std::move(show));
    });
  }, false);
}

void WriteNamedShowsContainer(NamedShowsContainer& shows, const Stream& stream) {
  WriteRecord(stream, shows.rh, kRecTypeNamedShows, [&] {
    for (auto& show : shows.namedShows) WriteNamedShowContainer(show, stream);
  });
}

}  // namespace ppt97
