#pragma once

// The fixed-record tables of the FIB entries, kept as raw records with
// their counts recomputed on write: the list formats (fcPlfLst), the window
// state (fcWss), the toolbar-macro table (fcSttbTtmbd), the plexes
// fcPlgosl, fcPlcocx, fcPlcosl and fcPlfguidUim, the paragraph groups
// (fcPlcfPgp), the annotation extras (fcAtrdExtra) and the revision-save
// ids (fcPlrsid). A table that does not add up to its lcb is refused with
// ppt97::CFormatError, as is one whose records outnumber its count field on
// write.

#include <array>
#include <cstdint>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

struct CPlfLst {
  int16_t cLst = 0;
  std::vector<uint8_t> records;  // 28-byte LSTFs
};

struct CWss {
  std::array<uint8_t, 36> bytes{};
};

struct CSttbTtmbd {
  std::array<uint8_t, 10> header{};
  std::vector<uint8_t> records;  // 12 bytes each
};

// A u32 count, then records of kRecordBytes.
template <uint32_t kRecordBytes>
struct CCountedPlex {
  static constexpr uint32_t kRecordSize = kRecordBytes;
  uint32_t n = 0;
  std::vector<uint8_t> records;
};
using CPlgosl = CCountedPlex<8>;
using CPlcocx = CCountedPlex<20>;
using CPlcosl = CCountedPlex<10>;
using CPlfguidUim = CCountedPlex<16>;

struct CPgpRecord {
  std::array<uint8_t, 14> fixed{};
  // The nine optional fields, present in the file when their flag bit of
  // the last word of `fixed` is set.
  std::array<uint64_t, 9> optional{};
};

struct CPlcfPgp {
  uint16_t n = 0;
  std::vector<CPgpRecord> records;
};

struct CAtrdExtra {
  std::vector<uint8_t> records;  // 18 bytes each
};

struct CPlrsid {
  std::array<uint8_t, 24> header{};
  std::vector<uint32_t> rsids;
};

void ReadPlfLst(CPlfLst& table, const Stream& stream, uint32_t lcb);
void WritePlfLst(CPlfLst& table, const Stream& stream);
void ReadWss(CWss& table, const Stream& stream, uint32_t lcb);
void WriteWss(CWss& table, const Stream& stream);
void ReadSttbTtmbd(CSttbTtmbd& table, const Stream& stream, uint32_t lcb);
void WriteSttbTtmbd(CSttbTtmbd& table, const Stream& stream);
void ReadCountedPlex(uint32_t& n, std::vector<uint8_t>& records, uint32_t recordBytes, const Stream& stream,
                     uint32_t lcb);
void WriteCountedPlex(uint32_t& n, const std::vector<uint8_t>& records, uint32_t recordBytes,
                      const Stream& stream);
void ReadPlcfPgp(CPlcfPgp& table, const Stream& stream, uint32_t lcb);
void WritePlcfPgp(CPlcfPgp& table, const Stream& stream);
void ReadAtrdExtra(CAtrdExtra& table, const Stream& stream, uint32_t lcb);
void WriteAtrdExtra(CAtrdExtra& table, const Stream& stream);
void ReadPlrsid(CPlrsid& table, const Stream& stream, uint32_t lcb);
void WritePlrsid(CPlrsid& table, const Stream& stream);

template <uint32_t kRecordBytes>
void ReadCountedPlexEntry(CCountedPlex<kRecordBytes>& plex, const Stream& stream, uint32_t lcb) {
  ReadCountedPlex(plex.n, plex.records, kRecordBytes, stream, lcb);
}
template <uint32_t kRecordBytes>
void WriteCountedPlexEntry(CCountedPlex<kRecordBytes>& plex, const Stream& stream) {
  WriteCountedPlex(plex.n, plex.records, kRecordBytes, stream);
}

}  // namespace doc97
