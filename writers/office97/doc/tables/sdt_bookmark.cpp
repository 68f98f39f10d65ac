/*
 * Reads and writes a bookmark element whose strings are stored both zero-terminated and with a
 * length, and refuses it on reading when the two disagree. The writer refreshes only the item
 * count, so whoever changes a string must also set the length in its head.
 */
#include "writers/office97/doc/tables/sdt_bookmark.h"

#include "writers/office97/doc/tables/ffn.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

uint32_t HeadU32(const std::array<uint8_t, 24>& head, size_t at) {
  return static_cast<uint32_t>(head[at] | head[at + 1] << 8 | head[at + 2] << 16) |
         static_cast<uint32_t>(head[at + 3]) << 24;
}

}  // namespace

void ReadSdtBookmark(CSdtBookmark& record, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  ppt97::RequireBytes(s, 24);
  s.Read(record.head.data(), 24);
  const uint32_t count = HeadU32(record.head, 16);
  // Each item takes its head and at least a terminator.
  if (static_cast<uint64_t>(count) * 12 > static_cast<uint64_t>(ppt97::BytesLeft(s)))
    throw ppt97::CFormatError(s.Tell());
  // The count has been checked against the bytes left, so a false one cannot force a huge
  // allocation.
  record.items.assign(count, CSdtBookmarkItem{});
  for (CSdtBookmarkItem& item : record.items) {
    s.Read(item.head.data(), 10);
    item.text = ppt97::ReadXsz(stream);
    const uint16_t length = static_cast<uint16_t>(item.head[8] | item.head[9] << 8);
    // The length is in characters without the terminator.
    if (item.text.size() != length) throw ppt97::CFormatError(s.Tell());
  }
  record.closing = ppt97::ReadXsz(stream);
  // The value at 20 is halved and one is added: 10 asks for a closing string of 6 characters.
  if (record.closing.size() != HeadU32(record.head, 20) / 2 + 1) throw ppt97::CFormatError(s.Tell());
}

void WriteSdtBookmark(CSdtBookmark& record, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const uint32_t count = static_cast<uint32_t>(record.items.size());
  for (int i = 0; i < 4; ++i) record.head[16 + i] = static_cast<uint8_t>(count >> (8 * i));
  s.Write(record.head.data(), 24);
  for (const CSdtBookmarkItem& item : record.items) {
    s.Write(item.head.data(), 10);
    WriteXsz(s, item.text);
  }
  WriteXsz(s, record.closing);
}

}  // namespace doc97
