/*
 * Reads and writes a version byte, a run of typed entries and a closing byte 0x40. An entry's
 * first byte names its type, which selects both the fields that follow and the struct members that
 * hold them. ReadTcg looks at that byte before it decides between the end and another entry, and
 * the entry reader then consumes it as a field. The writer works from the stored type and
 * recomputes most counts from the vectors.
 */
#include "writers/office97/doc/tables/tcg.h"

#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

// Bytes per record for entry types 1 to 4; types 3 and 4 share the 14 of the default case.
uint32_t RecordBytes(uint8_t type) {
  switch (type) {
    case 1: return 24;
    case 2: return 4;
    default: return 14;
  }
}

void ReadEntry(CTcgEntry& entry, const Stream& stream) {
  IBinaryStream& s = *stream;
  const int64_t at = s.Tell();
  entry.type = ReadU8(s);
  // The type byte is only peeked at, because each case reads it again as the entry's own first
  // field. WriteEntry selects by `type` but writes that field, so the two must be changed
  // together.
  s.Seek(at, kBinarySeekStart);
  switch (entry.type) {
    case 1:
    case 2:
    case 3:
    case 4:
      entry.ch = ReadU8(s);
      entry.iMac = ReadU32(s);
      // A count that is zero or negative as a signed number gives no records. Type 2 with iMac 3
      // reads 3 * 4 = 12 bytes.
      entry.records = static_cast<int32_t>(entry.iMac) > 0
                          ? ppt97::ReadBytes(s, static_cast<int64_t>(entry.iMac) * RecordBytes(entry.type))
                          : std::vector<uint8_t>{};
      return;
    case 16:
      entry.ch = ReadU8(s);
      // The 1 only tells ReadSttb that a table is there.
      ReadSttb(entry.sttbf, stream, 1);
      return;
    case 17: {
      entry.ch = ReadU8(s);
      const uint16_t count = ReadU16(s);
      // Each name takes at least ibst, cch and chTerm.
      ppt97::RequireBytes(s, 6 * static_cast<int64_t>(count));
      entry.names.assign(count, CMacroName{});
      for (CMacroName& name : entry.names) {
        name.ibst = ReadU16(s);
        const uint16_t cch = ReadU16(s);
        std::vector<uint8_t> bytes = ppt97::ReadBytes(s, 2 * static_cast<int64_t>(cch));
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
          name.name.push_back(static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8));
        name.chTerm = ReadU16(s);
      }
      return;
    }
    case 18: {
      entry.wrapperCh = ReadU8(s);
      entry.reserved2 = ReadU16(s);
      entry.reserved3 = ReadU8(s);
      entry.reserved4 = ReadU16(s);
      entry.reserved5 = ReadU16(s);
      entry.cbTBD = ReadU16(s);
      entry.cCust = ReadU16(s);
      const uint32_t cbDTBC = ReadU32(s);
      entry.rtbdc = static_cast<int32_t>(cbDTBC) > 0 ? ppt97::ReadBytes(s, cbDTBC) : std::vector<uint8_t>{};
      const int16_t cust = static_cast<int16_t>(entry.cCust);
      entry.customizations = cust > 0 ? ppt97::ReadBytes(s, cust) : std::vector<uint8_t>{};
      return;
    }
    default:
      // The offset reported is the start of the entry, not the position after its type byte.
      throw ppt97::CFormatError(at);
  }
}

void WriteEntry(CTcgEntry& entry, IBinaryStream& s, const Stream& stream) {
  switch (entry.type) {
    case 1:
    case 2:
    case 3:
    case 4:
      // Whole records only: 30 bytes of type 3 give iMac 2, and 28 bytes are written.
      entry.iMac = static_cast<uint32_t>(entry.records.size() / RecordBytes(entry.type));
      WriteU8(s, entry.ch);
      WriteU32(s, entry.iMac);
      s.Write(entry.records.data(), static_cast<int64_t>(entry.iMac) * RecordBytes(entry.type));
      return;
    case 16:
      WriteU8(s, entry.ch);
      WriteSttb(entry.sttbf, stream);
      return;
    case 17:
      // The count field has 16 bits. The test comes before the first write, so a refused entry
      // leaves no partial bytes.
      if (entry.names.size() > 0xFFFF) throw ppt97::CFormatError(s.Tell());
      WriteU8(s, entry.ch);
      WriteU16(s, static_cast<uint16_t>(entry.names.size()));
      for (const CMacroName& name : entry.names) {
        WriteU16(s, name.ibst);
        WriteU16(s, static_cast<uint16_t>(name.name.size()));
        for (wchar_t c : name.name) WriteU16(s, static_cast<uint16_t>(c));
        WriteU16(s, name.chTerm);
      }
      return;
    case 18:
      WriteU8(s, entry.wrapperCh);
      WriteU16(s, entry.reserved2);
      WriteU8(s, entry.reserved3);
      WriteU16(s, entry.reserved4);
      WriteU16(s, entry.reserved5);
      WriteU16(s, entry.cbTBD);
      // No customization record is kept as a record.
      WriteU16(s, 0);
      WriteU32(s, static_cast<uint32_t>(entry.rtbdc.size()));
      WriteBytes(s, entry.rtbdc);
      WriteBytes(s, entry.customizations);
      return;
    default:
      return;
  }
}

}  // namespace

// The shortest block is 2 bytes, version and end, so an lcb of 0 is refused here and not taken as
// an absent block.
void ReadTcg(CTcg& tcg, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  tcg.nTcgVer = ReadU8(s);
  while (true) {
    const int64_t at = s.Tell();
    const uint8_t next = ReadU8(s);
    s.Seek(at, kBinarySeekStart);
    if (next == 0x40) {
      tcg.end = ReadU8(s);
      break;
    }
    // Without this limit a block lacking its end byte would go on taking later data as entries. It
    // is tested before each entry, so an entry that itself runs over is caught by a later check.
    if (s.Tell() - start >= static_cast<int64_t>(lcb)) throw ppt97::CFormatError(at);
    CTcgEntry entry;
    ReadEntry(entry, stream);
    tcg.entries.push_back(std::move(entry));
  }
  if (s.Tell() - start != static_cast<int64_t>(lcb)) throw ppt97::CFormatError(s.Tell());
}

void WriteTcg(CTcg& tcg, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  WriteU8(s, tcg.nTcgVer);
  for (CTcgEntry& entry : tcg.entries) WriteEntry(entry, s, stream);
  // Written as stored: it must be 0x40, or ReadTcg will not see the end.
  WriteU8(s, tcg.end);
}

}  // namespace doc97
