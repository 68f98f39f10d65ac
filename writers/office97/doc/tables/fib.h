#pragma once

// CFib: the file information block at the start of the WordDocument
// stream, held as its stored bytes in the layout of one of five versions
// (193, 217, 257, 268, 274), with the version beside them. Fields are read
// and changed in place at their byte offsets; the views hand out the same
// shared block when the version carries that pair set.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

using FibBlock = std::shared_ptr<std::vector<uint8_t>>;

// Offsets within the block.
inline constexpr uint32_t kFibFlagsOffset = 10;
inline constexpr uint16_t kFibWhichTblStm = 0x0200;
inline constexpr uint16_t kFibHasPic = 0x0008;
inline constexpr uint32_t kFibCbMacOffset = 64;
inline constexpr uint32_t kFibCcpTextOffset = 76;
inline constexpr uint32_t kFibCcpHddOffset = 84;
inline constexpr uint32_t kFibCcpTxbxOffset = 100;
inline constexpr uint32_t kFibCbRgFcLcbOffset = 152;
inline constexpr uint32_t kFibHeaderSize = 154;
inline constexpr uint32_t kFibLargestSize = 1630;

class CFib {
 public:
  uint16_t GetVersion() const { return version; }
  FibBlock GetBase() const { return block; }
  FibBlock Get2000() const { return version >= 217 ? block : nullptr; }
  FibBlock Get2002() const { return version >= 257 ? block : nullptr; }
  FibBlock Get2003() const { return version >= 268 ? block : nullptr; }
  FibBlock Get2007() const { return version >= 274 ? block : nullptr; }

  // Fields of the block; 0 (and nothing written) past its end.
  uint16_t GetU16(uint32_t offset) const;
  uint32_t GetU32(uint32_t offset) const;
  void SetU16(uint32_t offset, uint16_t value);
  void SetU32(uint32_t offset, uint32_t value);

  uint16_t version = 193;
  FibBlock block;
};

// 900, 1024, 1248, 1472 or 1630 for the five versions, 0 otherwise.
uint32_t GetFibSize(uint16_t version);

// Chooses the version from the 154-byte header (the pair count first, then
// nFib) and gives the FIB a new, preset block of that version; with neither
// naming a version the block stays and the version becomes the stored nFib.
void CreateFib(CFib& fib, const uint8_t* header);

// Reads the FIB at the stream's position; fewer than 154 bytes leave the
// FIB unchanged.
void LoadFib(CFib& fib, const Stream& stream);

// Writes the block's GetFibSize(version) bytes at the position.
void SaveFib(const CFib& fib, const Stream& stream);

}  // namespace doc97
