#pragma once

// CPlc: an array of CPs followed by an array of fixed-size records, one
// structure type per record size. Records are held as their byte images
// and carried through unchanged.

#include <cstdint>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

// n = (lcb - 4) / (4 + cb) records, then (lcb - n * cb) / 4 CPs, both read
// at the position into the vectors. An lcb of 1 to 3, or one past the end
// of the stream, is refused with ppt97::CFormatError before reading.
void ReadPlcArrays(std::vector<uint32_t>& cps, std::vector<uint8_t>& records, uint32_t recordBytes,
                   const Stream& stream, uint32_t lcb);
// Every CP, then every record byte.
void WritePlcArrays(const std::vector<uint32_t>& cps, const std::vector<uint8_t>& records,
                    const Stream& stream);

template <uint32_t kRecordBytes>
struct CPlc {
  static constexpr uint32_t kRecordSize = kRecordBytes;
  std::vector<uint32_t> aCP;
  std::vector<uint8_t> aData;

  size_t RecordCount() const { return aData.size() / kRecordBytes; }
  uint8_t* Record(size_t index) { return aData.data() + index * kRecordBytes; }
};

template <uint32_t kRecordBytes>
void ReadPlc(CPlc<kRecordBytes>& plc, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  ReadPlcArrays(plc.aCP, plc.aData, kRecordBytes, stream, lcb);
}

template <uint32_t kRecordBytes>
void WritePlc(CPlc<kRecordBytes>& plc, const Stream& stream) {
  if (!stream) return;
  WritePlcArrays(plc.aCP, plc.aData, stream);
}

// Record kinds by size.
using CPlcFrd = CPlc<2>;
using CPlcAtrd = CPlc<30>;
using CPlcSed = CPlc<12>;
using CPlcPnBte = CPlc<4>;
using CPlcFld = CPlc<2>;
using CPlcFbkf = CPlc<4>;
using CPlcSpa = CPlc<26>;
using CPlcWkb = CPlc<12>;
using CPlcSpls = CPlc<2>;
using CPlcFtxbxs = CPlc<22>;
using CPlcTbkd = CPlc<6>;

}  // namespace doc97
