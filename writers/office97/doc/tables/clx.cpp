/*
 * Reads and writes the piece table. ReadClx peeks at each tag byte to collect property entries,
 * then hands the descriptor part to ReadPlcPcd; WriteClx emits the same order through WritePcdt.
 * Entries are appended to rgPrc, so a CClx that is read into again needs ClearClx first.
 */
#include "writers/office97/doc/tables/clx.h"

#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

uint8_t PeekByte(IBinaryStream& s) {
  const int64_t at = s.Tell();
  const uint8_t value = ReadU8(s);
  s.Seek(at, kBinarySeekStart);
  return value;
}

}  // namespace

void ReadPlcPcd(std::vector<uint32_t>& cps, std::vector<Pcd>& pcds, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  if (lcb < 4) throw ppt97::CFormatError(s.Tell());
  ppt97::RequireBytes(s, lcb);
  // An lcb of 28 gives n = 24 / 12 = 2 and c = (28 - 16) / 4 = 3, and 3 * 4 + 2 * 8 uses all 28
  // bytes.
  const uint64_t n = (static_cast<uint64_t>(lcb) - 4) / 12;
  const uint64_t c = (static_cast<uint64_t>(lcb) - 8 * n) / 4;
  std::vector<uint32_t> newCps(static_cast<size_t>(c));
  for (auto& cp : newCps) cp = ReadU32(s);
  std::vector<Pcd> newPcds(static_cast<size_t>(n));
  for (auto& pcd : newPcds) s.Read(pcd.data(), 8);
  cps = std::move(newCps);
  pcds = std::move(newPcds);
}

void ReadClx(CClx& clx, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  while (ppt97::BytesLeft(s) > 0 && PeekByte(s) == 1) {
    CPcr pcr;
    pcr.clxt = ReadU8(s);
    ReadSizedGrpprl(pcr.prcData, stream);
    clx.rgPrc.push_back(std::move(pcr));
  }
  const int64_t header = s.Tell();
  clx.pcdt.clxt = ReadU8(s);
  clx.pcdt.lcb = ReadU32(s);
  if (clx.pcdt.clxt != 2) {
    // Stepping back leaves the position at the header, so the end test in CFcLcbEntryT::Read fails
    // if the pair still has bytes there.
    s.Seek(header, kBinarySeekStart);
    return;
  }
  ReadPlcPcd(clx.pcdt.aCP, clx.pcdt.aPcd, stream, clx.pcdt.lcb);
}

void WritePcdt(CPcdt& pcdt, const Stream& stream) {
  if (!stream || pcdt.clxt != 2) return;
  IBinaryStream& s = *stream;
  const int64_t start = s.Tell();
  WriteU8(s, pcdt.clxt);
  WriteU32(s, pcdt.lcb);
  for (uint32_t cp : pcdt.aCP) WriteU32(s, cp);
  for (const Pcd& pcd : pcdt.aPcd) s.Write(pcd.data(), 8);
  // The 5 is the clxt byte plus the four bytes of lcb; the value written first only holds the
  // place.
  pcdt.lcb = static_cast<uint32_t>(s.Tell() - start - 5);
  PatchAt(s, start + 1, pcdt.lcb, 4);
}

void WriteClx(CClx& clx, const Stream& stream) {
  if (!stream) return;
  for (CPcr& pcr : clx.rgPrc) {
    if (pcr.clxt != 1) continue;
    WriteU8(*stream, pcr.clxt);
    WriteSizedGrpprl(pcr.prcData, stream);
  }
  WritePcdt(clx.pcdt, stream);
}

void ClearClx(CClx& clx) {
  clx.rgPrc.clear();
  clx.pcdt.aCP.clear();
  clx.pcdt.aPcd.clear();
}

}  // namespace doc97
