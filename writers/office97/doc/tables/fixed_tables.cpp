/*
 * Reads and writes the FIB's fixed-record tables, mostly as untouched byte runs with a count or
 * header in front. The readers that check lcb do so last, by comparing it with the distance the
 * stream moved, so after an exception the table may already hold what was read. Except for the
 * list formats, a zero lcb leaves the table as it was. Several writers take the count from the
 * records held and store it back in the table, which is why they need a non-const table.
 */
#include "writers/office97/doc/tables/fixed_tables.h"

#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

// Demands an exact match, so both leftover bytes and reading past the entry are refused.
void RequireLength(IBinaryStream& s, int64_t start, uint32_t lcb) {
  if (s.Tell() - start != static_cast<int64_t>(lcb)) throw ppt97::CFormatError(s.Tell());
}

// Stored width of each optional field, indexed by its flag bit; the order is also the order in the
// stream.
constexpr uint32_t kPgpOptionalBytes[9] = {4, 4, 4, 4, 8, 8, 8, 8, 2};

uint16_t PgpFlags(const CPgpRecord& record) {
  return static_cast<uint16_t>(record.fixed[12] | record.fixed[13] << 8);
}

}  // namespace

void ReadPlfLst(CPlfLst& table, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  table.cLst = static_cast<int16_t>(ReadU16(s));
  // A negative count is treated like zero and yields no records.
  table.records = table.cLst > 0 ? ppt97::ReadBytes(s, 28 * static_cast<int64_t>(table.cLst)) : std::vector<uint8_t>{};
  RequireLength(s, start, lcb);
}

void WritePlfLst(CPlfLst& table, const Stream& stream) {
  if (!stream) return;
  const size_t count = table.records.size() / 28;
  // The count is stored as a signed 16-bit number, so 32767 records is the limit.
  if (count > 0x7FFF) throw ppt97::CFormatError(stream->Tell());
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  WriteU16(s, static_cast<uint16_t>(table.cLst));
  if (table.cLst != 0) s.Write(table.records.data(), static_cast<int64_t>(count * 28));
  table.cLst = static_cast<int16_t>(count);
  PatchAt(s, start, static_cast<uint16_t>(count), 2);
}

void ReadWss(CWss& table, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  stream->Read(table.bytes.data(), 36);
}

void WriteWss(CWss& table, const Stream& stream) {
  if (stream) stream->Write(table.bytes.data(), 36);
}

void ReadSttbTtmbd(CSttbTtmbd& table, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  ppt97::RequireBytes(s, 10);
  s.Read(table.header.data(), 10);
  // Rounds down to whole records and leaves the remainder to the length check: lcb 34 gives 2
  // records and passes, while 35 also gives 2 but is refused because only 34 bytes were used.
  const int64_t n = lcb >= 10 ? (static_cast<int64_t>(lcb) - 10) / 12 : 0;
  table.records = ppt97::ReadBytes(s, n * 12);
  RequireLength(s, start, lcb);
}

void WriteSttbTtmbd(CSttbTtmbd& table, const Stream& stream) {
  if (!stream) return;
  stream->Write(table.header.data(), 10);
  WriteBytes(*stream, table.records);
}

void ReadCountedPlex(uint32_t& n, std::vector<uint8_t>& records, uint32_t recordBytes, const Stream& stream,
                     uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  n = ReadU32(s);
  // A count with its top bit set is taken as negative and reads nothing. Otherwise 3 records of 20
  // bytes need an lcb of 4 + 60 = 64.
  records = static_cast<int32_t>(n) > 0 ? ppt97::ReadBytes(s, static_cast<int64_t>(n) * recordBytes)
                                        : std::vector<uint8_t>{};
  RequireLength(s, start, lcb);
}

void WriteCountedPlex(uint32_t& n, const std::vector<uint8_t>& records, uint32_t recordBytes,
                      const Stream& stream) {
  if (!stream) return;
  // An incomplete record at the end is dropped: 50 bytes with 20-byte records give n = 2 and 40
  // bytes written.
  n = static_cast<uint32_t>(records.size() / recordBytes);
  WriteU32(*stream, n);
  stream->Write(records.data(), static_cast<int64_t>(n) * recordBytes);
}

void ReadPlcfPgp(CPlcfPgp& table, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  table.n = ReadU16(s);
  // Checks the smallest possible size before the records are allocated; the optional fields come
  // on top of it.
  ppt97::RequireBytes(s, 14 * static_cast<int64_t>(table.n));
  table.records.assign(table.n, CPgpRecord{});
  for (CPgpRecord& record : table.records) {
    s.Read(record.fixed.data(), 14);
    const uint16_t flags = PgpFlags(record);
    // Flags of 0x0101 mean bits 0 and 8, so 4 and then 2 bytes follow the 14 fixed ones. Bits
    // above 8 bring no field.
    for (int bit = 0; bit < 9; ++bit) {
      if (!(flags & (1u << bit))) continue;
      // The zero fill lets fields of 2, 4 and 8 bytes share one little-endian decode, with the
      // unread high bytes staying 0.
      uint8_t bytes[8] = {};
      s.Read(bytes, kPgpOptionalBytes[bit]);
      uint64_t value = 0;
      for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
      record.optional[bit] = value;
    }
  }
  RequireLength(s, start, lcb);
}

void WritePlcfPgp(CPlcfPgp& table, const Stream& stream) {
  if (!stream) return;
  if (table.records.size() > 0xFFFF) throw ppt97::CFormatError(stream->Tell());
  IBinaryStream& s = *stream;
  table.n = static_cast<uint16_t>(table.records.size());
  WriteU16(s, table.n);
  for (const CPgpRecord& record : table.records) {
    s.Write(record.fixed.data(), 14);
    const uint16_t flags = PgpFlags(record);
    for (int bit = 0; bit < 9; ++bit) {
      // The flags in the fixed part alone decide what is written, so an optional value whose bit
      // is clear is left out, and changing a field's presence means changing its bit.
      if (!(flags & (1u << bit))) continue;
      uint8_t bytes[8];
      for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(record.optional[bit] >> (8 * i));
      s.Write(bytes, kPgpOptionalBytes[bit]);
    }
  }
}

void ReadAtrdExtra(CAtrdExtra& table, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  // There is no stored count, so it follows from lcb: 36 gives 2 records, while 40 also gives 2
  // and then fails the length check.
  table.records = ppt97::ReadBytes(s, static_cast<int64_t>(lcb / 18) * 18);
  RequireLength(s, start, lcb);
}

void WriteAtrdExtra(CAtrdExtra& table, const Stream& stream) {
  if (stream) WriteBytes(*stream, table.records);
}

void ReadPlrsid(CPlrsid& table, const Stream& stream, uint32_t lcb) {
  if (!stream || lcb == 0) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  ppt97::RequireBytes(s, 24);
  s.Read(table.header.data(), 24);
  // The first four header bytes are the id count, low byte first. The top byte is widened to
  // unsigned before its shift so that it cannot land in an int's sign bit.
  const uint32_t n = static_cast<uint32_t>(table.header[0] | table.header[1] << 8 | table.header[2] << 16) |
                     static_cast<uint32_t>(table.header[3]) << 24;
  table.rsids.clear();
  if (static_cast<int32_t>(n) > 0) {
    ppt97::RequireBytes(s, 4 * static_cast<int64_t>(n));
    table.rsids.resize(n);
    for (auto& rsid : table.rsids) rsid = ReadU32(s);
  }
  RequireLength(s, start, lcb);
}

void WritePlrsid(CPlrsid& table, const Stream& stream) {
  if (!stream) return;
  const uint32_t n = static_cast<uint32_t>(table.rsids.size());
  // Only the count is refreshed in the header; the other 20 bytes go out as they are held.
  for (int i = 0; i < 4; ++i) table.header[i] = static_cast<uint8_t>(n >> (8 * i));
  stream->Write(table.header.data(), 24);
  for (uint32_t rsid : table.rsids) WriteU32(*stream, rsid);
}

}  // namespace doc97
