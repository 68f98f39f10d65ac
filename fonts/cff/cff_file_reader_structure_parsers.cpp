// The structure readers of CCffFileReader: INDEX, DICT, FDSelect, charset,
// Encoding and header, each at a cursor over the CFF data.

#include "fonts/cff/cff_file_reader.h"
#include "fonts/cff/cff_log.h"
#include "fonts/cff/limits.h"

namespace cff {

int CCffFileReader::ReadHeader(uint8_t header[4], CffCursor& cursor) {
  for (int i = 0; i < 4; ++i) header[i] = cursor.U8();
  return cursor.Ok() ? 0 : -1;
}

// Reads the count, the offset size, count + 1 offsets and then the item data. On success the
// cursor is just past the INDEX, where Load may expect the next one.
int CCffFileReader::ReadIndex(CffIndex& index, CffCursor& cursor) {
  index.count = cursor.U16();
  if (!cursor.Ok()) return -1;
  // An empty INDEX is its two count bytes alone; no offset size follows.
  if (index.count == 0) return 0;
  index.offSize = cursor.U8();
  if (!cursor.Ok() || index.offSize < 1 || index.offSize > 4) return -1;
  // There is one more offset than items, since the last marks the end of the data: 3 items with an
  // offSize of 2 take 8 bytes.
  const uint64_t offsetBytes = (static_cast<uint64_t>(index.count) + 1) * index.offSize;
  if (!cursor.Has(static_cast<size_t>(offsetBytes))) return -1;
  index.offsets.clear();
  index.offsets.reserve(index.count + 1u);
  uint64_t total = 0;
  for (uint32_t i = 0; i <= index.count; ++i) {
    index.offsets.push_back(cursor.Number(index.offSize));
    if (i > 0) {
      // Offsets may repeat, which makes an empty item, but not fall, or the unsigned difference
      // would wrap. Offsets 1, 4, 4, 9 give sizes 3, 0 and 5 and a total of 8.
      if (index.offsets[i] < index.offsets[i - 1]) return -1;
      total += index.offsets[i] - index.offsets[i - 1];
    }
  }
  if (!cursor.Has(static_cast<size_t>(total))) return -1;
  index.items.clear();
  index.items.reserve(index.count);
  for (uint32_t i = 0; i < index.count; ++i) {
    const size_t size = index.offsets[i + 1] - index.offsets[i];
    index.items.emplace_back(cursor.Here(), cursor.Here() + size);
    cursor.Skip(size);
  }
  return 0;
}

// Gathers operand bytes in raw and their values in pending until an operator arrives, then files
// both: the bytes as an entry, the values under the operator's name. Operands 40 and 1200 before
// the operator 18 make one entry, and dictValues["Private"] gains {40, 1200}.
bool CCffFileReader::ParseDict(const uint8_t* data, int32_t size, CffDictEntries& entries, bool verbose) {
  CCffFont& font = *font_;
  std::vector<uint8_t> raw;
  std::vector<int32_t> pending;
  std::string text;
  bool sound = true;
  font.WalkDict(
      data, size,
      [&](const uint8_t* at, int32_t value, uint8_t n) {
        raw.insert(raw.end(), at, at + n);
        pending.push_back(value);
        if (verbose) text += std::to_string(value) + " ";
      },
      [&](const std::vector<uint8_t>& op, const std::string& name) {
        raw.insert(raw.end(), op.begin(), op.end());
        if (verbose) text += name + " ";
        std::vector<int32_t> operands = std::move(pending);
        pending.clear();
        if (name == "Private") {
          // An empty Private DICT is left out altogether; one without its
          // size and offset cannot be read.
          const bool empty = !operands.empty() && operands[0] == 0;
          // The walk cannot be stopped from here, so the failure is noted and returned at the end;
          // later Private entries are then dropped as well.
          if (!empty && operands.size() < 2) sound = false;
          if (empty || !sound) {
            // Without this the dropped entry's bytes would lead the next one.
            raw.clear();
            return;
          }
        }
        entries.push_back({std::move(raw), static_cast<uint8_t>(op.size())});
        raw.clear();
        // One list per name serves the whole font, so occurrences from different DICTs follow one
        // another in parse order. The numbering of the Private DICTs rests on this.
        font.dictValues[name].push_back(std::move(operands));
      });
  if (verbose) LogCffMessage(text + "\n");
  return sound;
}

bool CCffFileReader::ParseDict(const std::vector<uint8_t>& data, CffDictEntries& entries) {
  return ParseDict(data.data(), static_cast<int32_t>(data.size()), entries, false);
}

int CCffFileReader::ReadFdSelect(CffFdSelect& fdSelect, CffCursor& cursor, uint64_t glyphCount) {
  const uint8_t format = cursor.U8();
  if (!cursor.Ok()) return -1;
  if (format == 3) {
    fdSelect.format = 3;
    fdSelect.format3.format = 3;
    fdSelect.format3.nRanges = cursor.U16();
    // Three bytes per range plus the two-byte sentinel: 4 ranges need 14 bytes.
    if (!cursor.Has(static_cast<size_t>(fdSelect.format3.nRanges) * 3 + 2)) return -1;
    for (uint32_t i = 0; i < fdSelect.format3.nRanges; ++i) {
      FdSelectRange3 range;
      range.first = cursor.U16();
      range.fd = cursor.U8();
      fdSelect.format3.ranges.push_back(range);
    }
    fdSelect.format3.sentinel = cursor.U16();
    return cursor.Ok() ? 0 : -1;
  }
  if (format == 0) {
    fdSelect.format = 0;
    fdSelect.format0.format = 0;
    return cursor.Bytes(static_cast<size_t>(glyphCount), &fdSelect.format0.fds) ? 0 : -1;
  }
  // Not a failure here, unlike in ReadCharset: Load goes on with the format marked.
  fdSelect.format = 255;
  return 0;
}

int CCffFileReader::ReadCharset(CffCharset& charset, CffCursor& cursor, uint64_t glyphCount) {
  const uint8_t format = cursor.U8();
  if (!cursor.Ok()) return -1;
  // Glyph 0 is implied, so 10 glyphs need only 9 described.
  const uint64_t described = glyphCount > 0 ? glyphCount - 1 : 0;
  if (format == 0) {
    charset.format = 0;
    charset.format0.format = 0;
    if (!cursor.Has(static_cast<size_t>(described) * 2)) return -1;
    charset.format0.sids.reserve(static_cast<size_t>(described));
    for (uint64_t i = 0; i < described; ++i) charset.format0.sids.push_back(cursor.U16());
    return 0;
  }
  if (format == 1 || format == 2) {
    charset.format = format;
    uint64_t covered = 0;
    // The number of ranges is not stored, so they are read until the glyphs are covered: for 9
    // described glyphs, nLeft values of 4 and 3 cover 5 + 4 and end the loop. The last range may
    // reach beyond the glyphs.
    for (uint32_t ranges = 0; covered < described; ++ranges) {
      if (ranges >= cff_limits::kMaxCharsetRanges) return -1;
      const uint16_t first = cursor.U16();
      const uint16_t nLeft = format == 1 ? cursor.U8() : cursor.U16();
      if (!cursor.Ok()) return -1;
      if (format == 1) {
        charset.format1.ranges.push_back({first, static_cast<uint8_t>(nLeft)});
      } else {
        charset.format2.ranges.push_back({first, nLeft});
      }
      covered += static_cast<uint64_t>(nLeft) + 1;
    }
    return 0;
  }
  charset.format = 255;
  return -1;
}

int CCffFileReader::ReadEncoding(CffEncoding& encoding, CffCursor& cursor) {
  const uint8_t format = cursor.U8();
  if (!cursor.Ok()) return -1;
  if (format == 0) {
    encoding.format = 0;
    encoding.format0.nCodes = cursor.U8();
    return cursor.Bytes(encoding.format0.nCodes, &encoding.format0.codes) ? 0 : -1;
  }
  if (format == 1) {
    encoding.format = 1;
    encoding.format1.nRanges = cursor.U8();
    for (uint32_t i = 0; i < encoding.format1.nRanges; ++i) {
      EncodingRange1 range;
      range.first = cursor.U8();
      range.nLeft = cursor.U8();
      if (!cursor.Ok()) return -1;
      encoding.format1.ranges.push_back(range);
    }
    return 0;
  }
  // The whole byte is compared, so a format with the supplement bit set, such as 0x81, also ends
  // here. Load carries on despite the -1.
  encoding.format = 255;
  return -1;
}

}  // namespace cff
