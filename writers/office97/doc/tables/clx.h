#pragma once

// CClx: the piece table. Property records (Pcr: clxt 1 and a PrcData)
// come first, then the Pcdt: clxt 2, lcb, and the PlcPcd of n + 1 CPs and
// n eight-byte piece descriptors (flags, FcCompressed, Prm) kept raw.

#include <array>
#include <cstdint>
#include <vector>

#include "writers/office97/doc/sprm/grpprl.h"
#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

struct CPcr {
  uint8_t clxt = 1;
  PrcData prcData;
};

using Pcd = std::array<uint8_t, 8>;

struct CPcdt {
  uint8_t clxt = 2;
  uint32_t lcb = 0;
  std::vector<uint32_t> aCP;
  std::vector<Pcd> aPcd;
};

struct CClx {
  std::vector<CPcr> rgPrc;
  CPcdt pcdt;
};

// The Pcr entries while the next byte is 1, then the Pcdt; a Pcdt whose
// first byte is not 2 is left unread (the entry's end test decides).
void ReadClx(CClx& clx, const Stream& stream, uint32_t lcb);
// The Pcr entries of clxt 1, then the Pcdt when its clxt is 2.
void WriteClx(CClx& clx, const Stream& stream);
// Empties the Pcr entries and both arrays; the Pcdt header stays.
void ClearClx(CClx& clx);
// n = (lcb - 4) / 12 descriptors and (lcb - 8n) / 4 CPs. An lcb below 4
// or past the end of the stream is refused with ppt97::CFormatError.
void ReadPlcPcd(std::vector<uint32_t>& cps, std::vector<Pcd>& pcds, const Stream& stream, uint32_t lcb);
// The header with lcb recomputed, then the CPs and descriptors.
void WritePcdt(CPcdt& pcdt, const Stream& stream);

}  // namespace doc97
