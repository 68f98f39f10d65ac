/*
 * Moves lists of raw sprms between streams and memory and hashes them. Both readers append through
 * ReadOneSprm, but ReadGrpprl swallows failures and keeps what it has, while ReadSizedGrpprl lets
 * them reach the caller. ReadPapxGrpprl uses ReadGrpprl on both of its streams. The sprm images
 * carry no total length, so WriteSizedGrpprl measures what it wrote and patches the count in
 * front.
 */
#include "writers/office97/doc/sprm/grpprl.h"

#include <exception>
#include <new>

#include "writers/office97/doc/sprm/raw_sprm.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

namespace {

constexpr uint16_t kSprmPHugePapx = 0x6646;

void WriteU16(IBinaryStream& s, uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  s.Write(b, 2);
}

uint16_t ReadU16(IBinaryStream& s) {
  uint8_t b[2] = {};
  s.Read(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

// Reads one sprm and appends it, also when it runs past the bytes the
// caller counts (the item loop ends after it); at the stream's end nothing
// is read and nothing appended, and the loop ends for want of progress.
void ReadOneSprm(const std::shared_ptr<IBinaryStream>& stream, Grpprl* grpprl) {
  const int64_t before = stream->Tell();
  RawSprm sprm;
  ReadRawSprm(sprm, stream);
  if (stream->Tell() > before) grpprl->push_back(std::move(sprm));
}

}  // namespace

Grpprl ReadGrpprl(const std::shared_ptr<IBinaryStream>& stream, uint32_t count) {
  Grpprl grpprl;
  if (!stream) return grpprl;
  try {
    // Sprms are appended as they are read, so those ahead of a failure stay in the list when the
    // handler below swallows it.
    ppt97::ReadItemsWithin(stream, static_cast<int32_t>(count), [&] { ReadOneSprm(stream, &grpprl); });
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception; without its own handler first, running out of
    // memory would pass for a short list.
    throw;
  } catch (const std::exception&) {
  }
  return grpprl;
}

namespace {

// FNV-1a, 64 bits, over each sprm's code, operand count and operand; the
// list hash mixes the sprms' hashes in order.
constexpr uint64_t kHashStart = 0xCBF29CE484222325ull;
uint64_t HashByte(uint64_t hash, uint8_t byte) { return (hash ^ byte) * 0x100000001B3ull; }

uint64_t HashRawSprm(const RawSprm& raw) {
  uint64_t hash = kHashStart;
  hash = HashByte(hash, static_cast<uint8_t>(raw.code & 0xFF));
  hash = HashByte(hash, static_cast<uint8_t>(raw.code >> 8));
  const uint64_t size = raw.operand.size();
  // Mixes the low 32 bits of the operand size, lowest byte first.
  for (int shift = 0; shift < 32; shift += 8) hash = HashByte(hash, static_cast<uint8_t>(size >> shift));
  for (uint8_t byte : raw.operand) hash = HashByte(hash, byte);
  return hash;
}

// Order matters: the running hash is multiplied before each sprm's joins.
uint64_t AddToListHash(uint64_t hash, uint64_t sprmHash) {
  hash = (hash ^ sprmHash) * 0x9E3779B97F4A7C15ull;
  // Multiplication carries only upwards, so the shift folds high bits back into the low ones.
  return hash ^ (hash >> 29);
}

}  // namespace

uint64_t HashRawSprms(const Grpprl& grpprl) {
  uint64_t hash = kHashStart;
  for (const RawSprm& raw : grpprl) hash = AddToListHash(hash, HashRawSprm(raw));
  return hash;
}

uint64_t HashSprm(CSprm& sprm) { return HashRawSprm(sprm.GetOperand()); }

uint64_t HashSprmHashes(const std::vector<uint64_t>& sprmHashes) {
  uint64_t hash = kHashStart;
  // Same start value and same mixing step as HashRawSprms; the two must change together or their
  // results stop matching.
  for (uint64_t sprmHash : sprmHashes) hash = AddToListHash(hash, sprmHash);
  return hash;
}

void WriteRawSprms(const std::shared_ptr<IBinaryStream>& stream, const Grpprl& grpprl) {
  if (!stream) return;
  for (const RawSprm& sprm : grpprl) WriteRawSprm(sprm, stream);
}

void ReadSizedGrpprl(PrcData& record, const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  record.cbGrpprl = ReadU16(*stream);
  // The record already holds the refused count here, while its old sprms are still in place.
  if (record.cbGrpprl > kMaxPrcDataGrpprl) throw std::exception();
  // ReadOneSprm only appends, so sprms from an earlier read must go first.
  record.grpprl.clear();
  ppt97::ReadItemsWithin(stream, record.cbGrpprl, [&] { ReadOneSprm(stream, &record.grpprl); });
}

void WriteSizedGrpprl(PrcData& record, const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  record.cbGrpprl = 0;
  const int64_t start = s.Tell();
  WriteU16(s, 0);
  WriteRawSprms(stream, record.grpprl);
  const int64_t end = s.Tell();
  // Less the 2 count bytes: one sprm with a 2-byte operand gives end - start = 6 and a length of
  // 4.
  const int64_t length = end - start - 2;
  // Checked before the cast, which would cut a length above 65535 down to 16 bits.
  if (length > kMaxPrcDataGrpprl) throw std::exception();
  record.cbGrpprl = static_cast<uint16_t>(length);
  s.Seek(start, kBinarySeekStart);
  WriteU16(s, record.cbGrpprl);
  s.Seek(end, kBinarySeekStart);
}

Grpprl ReadPapxGrpprl(const std::shared_ptr<IBinaryStream>& stream, uint32_t count,
                      const std::shared_ptr<IBinaryStream>& data) {
  if (!stream) return {};
  Grpprl grpprl = ReadGrpprl(stream, count);
  if (!data) return grpprl;
  Grpprl pending;
  for (size_t k = 0; k < grpprl.size();) {
    if (grpprl[k].code != kSprmPHugePapx) {
      ++k;
      continue;
    }
    const std::vector<uint8_t>& operand = grpprl[k].operand;
    uint32_t offset = 0;
    // Lowest byte first: operand 00 02 00 00 gives offset 512. Bytes a short operand lacks count
    // as zero.
    for (size_t b = 0; b < 4 && b < operand.size(); ++b) offset |= static_cast<uint32_t>(operand[b]) << (8 * b);
    data->Seek(offset, kBinarySeekStart);
    const uint16_t bytes = ReadU16(*data);
    // Collected apart from the list being scanned, so a sprmPHugePapx found in the Data stream is
    // kept as it is and not followed, and the operand reference stays valid.
    for (RawSprm& sprm : ReadGrpprl(data, bytes)) pending.push_back(std::move(sprm));
    // The next sprm moves into slot k, so k is not advanced.
    grpprl.erase(grpprl.begin() + static_cast<std::ptrdiff_t>(k));
  }
  for (RawSprm& sprm : pending) grpprl.push_back(std::move(sprm));
  return grpprl;
}

uint64_t GrpprlBytes(const Grpprl& grpprl) {
  uint64_t total = 0;
  for (const RawSprm& sprm : grpprl) total += 2 + sprm.operand.size();
  return total;
}

}  // namespace doc97
