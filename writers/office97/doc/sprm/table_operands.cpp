/*
 * Converts the variable-length operands of table modifiers between stream bytes and vectors. A
 * reader takes the count, builds a new list sized from it, fills that list through ReadOver and
 * moves it into the record at the end. Writing goes the other way through the matching
 * OperandBytes function, which builds the complete operand in memory before Emit sends it, so a
 * refused list throws with the stream untouched. Multi-byte values are little-endian throughout.
 */
#include "writers/office97/doc/sprm/table_operands.h"

#include <cstring>

#include "writers/office97/officeart/format_error.h"

namespace doc97 {

namespace {

// Reads up to `count` bytes over `out` (bytes not delivered keep what
// `out` held).
void ReadOver(IBinaryStream& s, uint8_t* out, size_t count) {
  // Bytes go through a local buffer so that only the n bytes reported as delivered reach out,
  // which is what lets callers preload defaults there. The loop accepts short reads and stops at
  // the first zero or negative result. A count of 600 is asked for as 256, 256 and 88 when each
  // request is met in full.
  uint8_t buffer[256];
  size_t done = 0;
  while (done < count) {
    const size_t want = count - done < sizeof buffer ? count - done : sizeof buffer;
    const int64_t n = s.Read(buffer, static_cast<int64_t>(want));
    if (n <= 0) return;
    std::memcpy(out + done, buffer, static_cast<size_t>(n));
    done += static_cast<size_t>(n);
  }
}

// Answers 0 at the end of the stream, so a missing count byte reads as an empty operand.
uint8_t ReadByte(IBinaryStream& s) {
  uint8_t b = 0;
  ReadOver(s, &b, 1);
  return b;
}

uint16_t ReadU16(IBinaryStream& s) {
  uint8_t b[2] = {};
  ReadOver(s, b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out->push_back(static_cast<uint8_t>(v >> (8 * k)));
}
// An empty vector may have a null data pointer, so Write is not called for it.
void Emit(IBinaryStream& s, const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) s.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Lays out cvFore in bytes 0 to 3, cvBack in 4 to 7 and ipat in 8 and 9, low byte first; the
// automatic colour 0xFF000000 becomes 00 00 00 FF. DecodeShd must mirror this layout exactly.
void EncodeShd(const SHD& shd, uint8_t* out) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(shd.cvFore >> (8 * k));
  for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<uint8_t>(shd.cvBack >> (8 * k));
  out[8] = static_cast<uint8_t>(shd.ipat);
  out[9] = static_cast<uint8_t>(shd.ipat >> 8);
}
SHD DecodeShd(const uint8_t* in) {
  SHD shd;
  // The top byte is widened to uint32_t before the shift, because a promoted int shifted by 24
  // would reach the sign bit for values from 0x80 up, as in the automatic colour.
  shd.cvFore = in[0] | (in[1] << 8) | (in[2] << 16) | (static_cast<uint32_t>(in[3]) << 24);
  shd.cvBack = in[4] | (in[5] << 8) | (in[6] << 16) | (static_cast<uint32_t>(in[7]) << 24);
  shd.ipat = static_cast<uint16_t>(in[8] | (in[9] << 8));
  return shd;
}

// The count byte of a list of `entries` records of `size` bytes; refused
// when it does not fit 8 bits.
uint8_t ListCount(size_t entries, size_t size) {
  // The count is in bytes, not entries: 25 records of 10 bytes give 250 and pass, 26 give 260 and
  // are refused. Without the check the cast would silently wrap 260 to 4.
  if (entries * size > 255) throw ppt97::CFormatError();
  return static_cast<uint8_t>(entries * size);
}

}  // namespace

void ReadTDefTableOperand(TDefTableOperand& value, const Stream& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  value.cb = ReadU16(s);
  // Taken after cb, so that used covers itcMac and the edges but not the count itself.
  const int64_t start = s.Tell();
  value.itcMac = ReadByte(s);
  // There is one more edge than itcMac. The widening before the addition lets an itcMac of 255
  // give 256 edges.
  std::vector<int16_t> edges(static_cast<size_t>(value.itcMac) + 1, 0);
  for (int16_t& edge : edges) {
    uint8_t b[2] = {};
    ReadOver(s, b, 2);
    edge = static_cast<int16_t>(b[0] | (b[1] << 8));
  }
  value.rgdxaCenter = std::move(edges);
  const int64_t used = s.Tell() - start;
  // cb is one more than the bytes after it. A cb smaller than what the
  // column count and edges took leaves no room for cell descriptors or
  // further bytes.
  const int64_t after = value.cb > 0 ? value.cb - 1 : 0;
  // With cb 29 and itcMac 1, after is 28 and used is 1 + 2 * 2 = 5, so rest is 23: one 20-byte
  // cell and 3 bytes of remainder. Clamping at 0 keeps a small cb from turning into a huge vector
  // size.
  const int64_t rest = after >= used ? after - used : 0;
  std::vector<std::array<uint8_t, 20>> cells(static_cast<size_t>(rest / 20));
  for (auto& cell : cells) {
    cell.fill(0);
    ReadOver(s, cell.data(), cell.size());
  }
  value.rgTc80 = std::move(cells);
  std::vector<uint8_t> remainder(static_cast<size_t>(rest % 20), 0);
  ReadOver(s, remainder.data(), remainder.size());
  value.rest = std::move(remainder);
}

std::vector<uint8_t> TDefTableOperandBytes(TDefTableOperand& value) {
  std::vector<uint8_t> bytes;
  // The old cb acts as a switch here: a caller that fills the lists of a new record must also set
  // cb to something other than 0. Which value does not matter, since it is recomputed below.
  if (value.cb == 0) {
    Put16(&bytes, 0);
    return bytes;
  }
  const size_t edges = value.rgdxaCenter.size();
  // Two edges and one cell give 1 + 4 + 20 = 25, stored as cb 26.
  const size_t body = 1 + 2 * edges + 20 * value.rgTc80.size() + value.rest.size();
  // At least one edge is needed because itcMac is the edge count less one, and 256 edges is the
  // most that fits its byte. The check precedes the assignments, so a refused record keeps its old
  // itcMac and cb.
  if (edges == 0 || edges > 256 || body + 1 > 0xFFFF) throw ppt97::CFormatError();
  value.itcMac = static_cast<uint8_t>(edges - 1);
  value.cb = static_cast<uint16_t>(body + 1);
  Put16(&bytes, value.cb);
  bytes.push_back(value.itcMac);
  for (int16_t edge : value.rgdxaCenter) Put16(&bytes, static_cast<uint16_t>(edge));
  for (const auto& cell : value.rgTc80) bytes.insert(bytes.end(), cell.begin(), cell.end());
  bytes.insert(bytes.end(), value.rest.begin(), value.rest.end());
  return bytes;
}

void WriteTDefTableOperand(TDefTableOperand& value, const Stream& stream) {
  if (stream) Emit(*stream, TDefTableOperandBytes(value));
}

void ReadShd80Operand(Shd80Operand& value, const Stream& stream) {
  if (!stream) return;
  value.cb = ReadByte(*stream);
  std::vector<uint16_t> list(value.cb / 2, 0);
  for (uint16_t& entry : list) {
    // The buffer starts from the entry's own value, so bytes the stream does not deliver decode
    // back to the default.
    uint8_t b[2] = {static_cast<uint8_t>(entry), static_cast<uint8_t>(entry >> 8)};
    ReadOver(*stream, b, 2);
    entry = static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  value.rgShd80 = std::move(list);
}

std::vector<uint8_t> Shd80OperandBytes(Shd80Operand& value) {
  value.cb = ListCount(value.rgShd80.size(), 2);
  std::vector<uint8_t> bytes = {value.cb};
  for (uint16_t entry : value.rgShd80) Put16(&bytes, entry);
  return bytes;
}

void WriteShd80Operand(Shd80Operand& value, const Stream& stream) {
  if (stream) Emit(*stream, Shd80OperandBytes(value));
}

void ReadDefTableShdOperand(DefTableShdOperand& value, const Stream& stream) {
  if (!stream) return;
  value.cb = ReadByte(*stream);
  std::vector<SHD> list(value.cb >= 10 ? value.cb / 10 : 0);
  for (SHD& entry : list) {
    uint8_t b[10];
    // Preloading the encoded default matters here because it is not all zeros: if only the bytes
    // 11 22 33 arrive, cvFore becomes 0xFF332211 and cvBack stays automatic.
    EncodeShd(entry, b);
    ReadOver(*stream, b, 10);
    entry = DecodeShd(b);
  }
  value.rgShd = std::move(list);
}

std::vector<uint8_t> DefTableShdOperandBytes(DefTableShdOperand& value) {
  value.cb = ListCount(value.rgShd.size(), 10);
  std::vector<uint8_t> bytes = {value.cb};
  for (const SHD& entry : value.rgShd) {
    uint8_t b[10];
    EncodeShd(entry, b);
    bytes.insert(bytes.end(), b, b + 10);
  }
  return bytes;
}

void WriteDefTableShdOperand(DefTableShdOperand& value, const Stream& stream) {
  if (stream) Emit(*stream, DefTableShdOperandBytes(value));
}

void ReadBrcCvOperand(BrcCvOperand& value, const Stream& stream) {
  if (!stream) return;
  value.cb = ReadByte(*stream);
  // Entries start as the automatic colour, which a truncated operand keeps for the colours it does
  // not reach.
  std::vector<uint32_t> list(value.cb / 4, 0xFF000000);
  for (uint32_t& entry : list) {
    uint8_t b[4];
    for (int k = 0; k < 4; ++k) b[k] = static_cast<uint8_t>(entry >> (8 * k));
    ReadOver(*stream, b, 4);
    entry = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  value.rgCv = std::move(list);
}

std::vector<uint8_t> BrcCvOperandBytes(BrcCvOperand& value) {
  value.cb = ListCount(value.rgCv.size(), 4);
  std::vector<uint8_t> bytes = {value.cb};
  for (uint32_t entry : value.rgCv) Put32(&bytes, entry);
  return bytes;
}

void WriteBrcCvOperand(BrcCvOperand& value, const Stream& stream) {
  if (stream) Emit(*stream, BrcCvOperandBytes(value));
}

void ReadCellBrcTypeOperand(CellBrcTypeOperand& value, const Stream& stream) {
  if (!stream) return;
  value.cb = ReadByte(*stream);
  std::vector<uint8_t> list(value.cb, 0);
  ReadOver(*stream, list.data(), list.size());
  value.bytes = std::move(list);
}

std::vector<uint8_t> CellBrcTypeOperandBytes(CellBrcTypeOperand& value) {
  value.cb = ListCount(value.bytes.size(), 1);
  std::vector<uint8_t> bytes(1 + value.bytes.size());
  bytes[0] = value.cb;
  // The guard avoids handing memcpy a null source pointer when there are no bytes.
  if (!value.bytes.empty()) std::memcpy(bytes.data() + 1, value.bytes.data(), value.bytes.size());
  return bytes;
}

void WriteCellBrcTypeOperand(CellBrcTypeOperand& value, const Stream& stream) {
  if (stream) Emit(*stream, CellBrcTypeOperandBytes(value));
}

}  // namespace doc97
