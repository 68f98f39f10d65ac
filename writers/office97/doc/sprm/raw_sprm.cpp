#include "writers/office97/doc/sprm/raw_sprm.h"

#include <exception>
#include <vector>

namespace doc97 {

namespace {

constexpr uint16_t kSprmPChgTabs = 0xC615;
constexpr uint16_t kSprmTDefTable = 0xD608;

// `count` bytes from the stream into a zero-filled buffer.
std::vector<uint8_t> ReadBytes(IBinaryStream& s, size_t count) {
  std::vector<uint8_t> bytes(count, 0);
  if (count > 0) s.Read(bytes.data(), static_cast<int64_t>(count));
  return bytes;
}

}  // namespace

void ReadRawSprm(RawSprm& sprm, const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  const std::vector<uint8_t> code = ReadBytes(s, 2);
  sprm.code = static_cast<uint16_t>(code[0] | (code[1] << 8));
  const int spra = sprm.code >> 13;
  if (spra != 6) {
    sprm.operand = ReadBytes(s, static_cast<size_t>(kSpraOperandSizes[spra]));
    return;
  }
  // The count is read ahead, then the stream steps back so that the
  // operand holds it.
  const int64_t start = s.Tell();
  if (sprm.code == kSprmTDefTable) {
    const std::vector<uint8_t> cb = ReadBytes(s, 2);
    s.Seek(start, kBinarySeekStart);
    // The count of a table definition is one more than the bytes that
    // follow it (a count of 0 stands for none).
    const size_t count = static_cast<size_t>(cb[0] | (cb[1] << 8));
    sprm.operand = ReadBytes(s, count == 0 ? 2 : count + 1);
    return;
  }
  const uint8_t cb = ReadBytes(s, 1)[0];
  if (sprm.code == kSprmPChgTabs && cb == 255) throw std::exception();
  s.Seek(start, kBinarySeekStart);
  sprm.operand = ReadBytes(s, static_cast<size_t>(cb) + 1);
}

void WriteRawSprm(const RawSprm& sprm, const std::shared_ptr<IBinaryStream>& stream) {
  if (!stream) return;
  const uint8_t code[2] = {static_cast<uint8_t>(sprm.code), static_cast<uint8_t>(sprm.code >> 8)};
  stream->Write(code, 2);
  if (!sprm.operand.empty()) stream->Write(sprm.operand.data(), static_cast<int64_t>(sprm.operand.size()));
}

void CheckOperandSize(RawSprm& sprm) {
  const int spra = sprm.code >> 13;
  if (spra == 6) return;
  const auto size = static_cast<size_t>(kSpraOperandSizes[spra]);
  if (sprm.operand.empty()) sprm.operand.assign(size, 0);
  if (sprm.operand.size() != size) throw std::exception();
}

}  // namespace doc97
