/*
 * Parses a zip archive held in memory independently of the code that wrote it. ListZip finds the
 * end record, follows it to the central directory and uses each entry's offset to fetch the extra
 * field of its local header. FindExtraRecord then picks single records out of either extra field.
 */
#include "tests/writers/ooxml/zip_listing.h"

namespace vantrel::testing {
namespace {

uint16_t Le16(const std::vector<uint8_t>& b, size_t o) {
  return static_cast<uint16_t>(b[o] | (b[o + 1] << 8));
}

}  // namespace

uint32_t Le32(const std::vector<uint8_t>& b, size_t o) {
  return static_cast<uint32_t>(b[o]) | (static_cast<uint32_t>(b[o + 1]) << 8) |
         (static_cast<uint32_t>(b[o + 2]) << 16) | (static_cast<uint32_t>(b[o + 3]) << 24);
}

std::vector<ZipEntryInfo> ListZip(const std::vector<uint8_t>& b) {
  std::vector<ZipEntryInfo> entries;
  if (b.size() < 22) return entries;
  // The end record is 22 bytes when the archive has no comment. Stepping back from there finds it
  // in front of a comment too.
  size_t eocd = b.size() - 22;
  while (Le32(b, eocd) != 0x06054b50) {
    if (eocd == 0) return entries;
    --eocd;
  }
  uint16_t count = Le16(b, eocd + 10);
  size_t p = Le32(b, eocd + 16);
  for (uint16_t i = 0; i < count && p + 46 <= b.size() && Le32(b, p) == 0x02014b50; ++i) {
    ZipEntryInfo e;
    e.flags = Le16(b, p + 8);
    e.method = Le16(b, p + 10);
    e.dosTime = Le32(b, p + 12);
    e.compressedSize = Le32(b, p + 20);
    e.size = Le32(b, p + 24);
    uint16_t nameLen = Le16(b, p + 28), extraLen = Le16(b, p + 30), commentLen = Le16(b, p + 32);
    e.externalAttributes = Le32(b, p + 38);
    size_t local = Le32(b, p + 42);
    e.name.assign(b.begin() + p + 46, b.begin() + p + 46 + nameLen);
    e.centralExtra.assign(b.begin() + p + 46 + nameLen, b.begin() + p + 46 + nameLen + extraLen);
    // When the local header is not where the directory says, the entry is still listed, with an
    // empty localExtra.
    if (local + 30 <= b.size() && Le32(b, local) == 0x04034b50) {
      uint16_t lNameLen = Le16(b, local + 26), lExtraLen = Le16(b, local + 28);
      size_t start = local + 30 + lNameLen;
      if (start + lExtraLen <= b.size()) {
        e.localExtra.assign(b.begin() + start, b.begin() + start + lExtraLen);
      }
    }
    entries.push_back(std::move(e));
    p += 46 + nameLen + extraLen + commentLen;
  }
  return entries;
}

// The first match wins. A record without data gives the same empty result as a missing one.
std::vector<uint8_t> FindExtraRecord(const std::vector<uint8_t>& extra, uint16_t id) {
  size_t p = 0;
  while (p + 4 <= extra.size()) {
    uint16_t recordId = Le16(extra, p), size = Le16(extra, p + 2);
    if (p + 4 + size > extra.size()) break;
    if (recordId == id) return {extra.begin() + p + 4, extra.begin() + p + 4 + size};
    p += 4 + size;
  }
  return {};
}

}  // namespace vantrel::testing
