#pragma once

// The variable operands of the table modifiers and their readers and
// writers. A reader takes the operand as the raw sprm holds it (count
// first) from the stream's position and replaces the record's lists; a
// short operand leaves the entries a new list was made with. A writer
// first makes the record's count agree with its lists, then writes the
// operand. Readers and writers do nothing without a stream. A list longer
// than its count can express is refused with ppt97::CFormatError before
// anything is written.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "api/binary_stream.h"

namespace doc97 {

using Stream = std::shared_ptr<IBinaryStream>;

// The ten-byte shading record; a new one holds the automatic colour.
struct SHD {
  uint32_t cvFore = 0xFF000000;
  uint32_t cvBack = 0xFF000000;
  uint16_t ipat = 0;
  bool operator==(const SHD&) const = default;
};

// sprmTDefTable: cb is one more than the number of bytes after itself.
struct TDefTableOperand {
  uint16_t cb = 0;
  uint8_t itcMac = 0;
  std::vector<int16_t> rgdxaCenter;
  std::vector<std::array<uint8_t, 20>> rgTc80;
  std::vector<uint8_t> rest;
};

// sprmTDefTableShd80: cb bytes of 2-byte Shd80 records.
struct Shd80Operand {
  uint8_t cb = 0;
  std::vector<uint16_t> rgShd80;
};

// The shading arrays (sprmTDefTableShd and its kin): cb bytes of SHDs.
struct DefTableShdOperand {
  uint8_t cb = 0;
  std::vector<SHD> rgShd;
};

// The border colour arrays (sprmTBrcTopCv and its kin): cb bytes of
// COLORREFs.
struct BrcCvOperand {
  uint8_t cb = 0;
  std::vector<uint32_t> rgCv;
};

// sprmTCellBrcType: cb bytes.
struct CellBrcTypeOperand {
  uint8_t cb = 0;
  std::vector<uint8_t> bytes;
};

void ReadTDefTableOperand(TDefTableOperand& value, const Stream& stream);
// Each ...OperandBytes answers the bytes the Write beside it writes and sets
// the same fields. A cb of 0 writes the two bytes 00 00 and nothing else;
// otherwise itcMac and cb are set from the lists (refused past 256 edges or
// 65534 bytes).
void WriteTDefTableOperand(TDefTableOperand& value, const Stream& stream);
std::vector<uint8_t> TDefTableOperandBytes(TDefTableOperand& value);
void ReadShd80Operand(Shd80Operand& value, const Stream& stream);
void WriteShd80Operand(Shd80Operand& value, const Stream& stream);
std::vector<uint8_t> Shd80OperandBytes(Shd80Operand& value);
void ReadDefTableShdOperand(DefTableShdOperand& value, const Stream& stream);
void WriteDefTableShdOperand(DefTableShdOperand& value, const Stream& stream);
std::vector<uint8_t> DefTableShdOperandBytes(DefTableShdOperand& value);
void ReadBrcCvOperand(BrcCvOperand& value, const Stream& stream);
void WriteBrcCvOperand(BrcCvOperand& value, const Stream& stream);
std::vector<uint8_t> BrcCvOperandBytes(BrcCvOperand& value);
void ReadCellBrcTypeOperand(CellBrcTypeOperand& value, const Stream& stream);
void WriteCellBrcTypeOperand(CellBrcTypeOperand& value, const Stream& stream);
std::vector<uint8_t> CellBrcTypeOperandBytes(CellBrcTypeOperand& value);

}  // namespace doc97
