/*
 * Picks one of five block layouts from a FIB header, builds a preset block of that size, and
 * loads, edits or saves it as raw bytes. Loading goes through CreateFib first, because the layout
 * decides how many bytes are then read over the presets. The version and the block must agree:
 * saving takes its size from the version and writes nothing if the block is shorter.
 */
#include "writers/office97/doc/tables/fib.h"

#include <cstring>

namespace doc97 {

namespace {

struct FibVersion {
  uint16_t version;
  uint32_t blobBytes;
  uint16_t cswNew;
  uint32_t size;
};

// Each size is the 154-byte header, the pair blob, a 2-byte count and cswNew words of 2 bytes: for
// 274, 154 + 1464 + 2 + 10 = 1630.
constexpr FibVersion kVersions[] = {
    {193, 744, 0, 900}, {217, 864, 2, 1024}, {257, 1088, 2, 1248},
    {268, 1312, 2, 1472}, {274, 1464, 5, 1630},
};

const FibVersion* FindVersion(uint16_t version) {
  for (const FibVersion& v : kVersions)
    if (v.version == version) return &v;
  return nullptr;
}

const FibVersion* FindBlob(uint32_t blobBytes) {
  for (const FibVersion& v : kVersions)
    if (v.blobBytes == blobBytes) return &v;
  return nullptr;
}

// Stores the low bytes first and does no bounds check, so callers must make sure that offset +
// size fits.
void Put(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

uint16_t CFib::GetU16(uint32_t offset) const {
  if (!block || offset + 2 > block->size()) return 0;
  return static_cast<uint16_t>((*block)[offset] | (*block)[offset + 1] << 8);
}

uint32_t CFib::GetU32(uint32_t offset) const {
  if (!block || offset + 4 > block->size()) return 0;
  return static_cast<uint32_t>(GetU16(offset)) | static_cast<uint32_t>(GetU16(offset + 2)) << 16;
}

void CFib::SetU16(uint32_t offset, uint16_t value) {
  if (block && offset + 2 <= block->size()) Put(*block, offset, value, 2);
}

void CFib::SetU32(uint32_t offset, uint32_t value) {
  if (block && offset + 4 <= block->size()) Put(*block, offset, value, 4);
}

uint32_t GetFibSize(uint16_t version) {
  const FibVersion* v = FindVersion(version);
  return v ? v->size : 0;
}

void CreateFib(CFib& fib, const uint8_t* header) {
  const uint16_t nFib = static_cast<uint16_t>(header[2] | header[3] << 8);
  fib.version = nFib;
  const uint32_t pairs = static_cast<uint32_t>(header[kFibCbRgFcLcbOffset] | header[kFibCbRgFcLcbOffset + 1] << 8);
  // The pair count is tried before nFib because newer blocks may still carry 193 in bytes 2 and 3,
  // as the presets below do. With 183 pairs, 183 * 8 = 1464 selects version 274 whatever nFib
  // says.
  const FibVersion* v = FindBlob(pairs * 8);
  if (!v) v = FindVersion(nFib);
  if (!v) return;
  fib.version = v->version;
  // A new block is allocated, so pointers handed out earlier keep the old bytes.
  auto block = std::make_shared<std::vector<uint8_t>>(v->size, 0);
  Put(*block, 0, 0x00C1A5ECu, 4);
  Put(*block, 32, 14, 2);
  Put(*block, 62, 22, 2);
  if (v->cswNew != 0) {
    // For version 217 this is 154 + 864 = 1018: the count goes to 1018 and the real version to
    // 1020.
    const uint32_t at = kFibHeaderSize + v->blobBytes;
    Put(*block, at, v->cswNew, 2);
    Put(*block, at + 2, v->version, 2);
  }
  fib.block = std::move(block);
}

void LoadFib(CFib& fib, const Stream& stream) {
  if (!stream) return;
  const int64_t start = stream->Tell();
  uint8_t header[kFibHeaderSize] = {};
  if (stream->Read(header, kFibHeaderSize) < kFibHeaderSize) return;
  CreateFib(fib, header);
  // The header was only needed to choose the layout; the full read starts again from the first
  // byte.
  stream->Seek(start, kBinarySeekStart);
  const uint32_t size = GetFibSize(fib.version);
  if (size != 0 && fib.block) stream->Read(fib.block->data(), size);
}

void SaveFib(const CFib& fib, const Stream& stream) {
  if (!stream || !fib.block) return;
  const uint32_t size = GetFibSize(fib.version);
  if (size == 0 || size > fib.block->size()) return;
  stream->Write(fib.block->data(), size);
}

}  // namespace doc97
