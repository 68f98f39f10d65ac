#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_limits.h"

namespace writer_test {

// A buffered source that cannot seek and yields `total` bytes of a counting
// pattern (or of one byte value), at most `chunk` per Fill, then ends or,
// with failAtEnd, reports an error.
class PatternSource final : public CDataSource {
 public:
  PatternSource(uint64_t total, size_t chunk, bool failAtEnd = false, int fillByte = -1)
      : m_total(total), m_chunk(chunk), m_failAtEnd(failAtEnd), m_fillByte(fillByte) {
    SetWindowStorage(m_window, sizeof(m_window));
  }
  bool IsSeekable() const override { return false; }
  int64_t Fill(uint8_t* buffer, size_t count) override {
    ++fills;
    if (m_sent == m_total) return m_failAtEnd ? -1 : 0;
    const size_t n = static_cast<size_t>(std::min<uint64_t>({count, m_chunk, m_total - m_sent}));
    for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<uint8_t>(m_fillByte >= 0 ? m_fillByte : m_sent + i);
    m_sent += n;
    return static_cast<int64_t>(n);
  }
  bool SeekRaw(int64_t, int) override { return false; }
  int fills = 0;

 private:
  uint64_t m_total;
  uint64_t m_sent = 0;
  size_t m_chunk;
  bool m_failAtEnd;
  int m_fillByte;
  uint8_t m_window[writer_limits::kSourceWindowSize];
};

// The counting pattern PatternSource yields.
inline std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i);
  return bytes;
}

inline DataSourceHandle Bytes(const std::vector<uint8_t>& bytes) {
  return MakeBufferSource(CByteBuffer::CreateFrom(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

inline DataSourceHandle Text(const std::string& text) {
  return MakeBufferSource(CByteBuffer::CreateFrom(text.data(), static_cast<uint32_t>(text.size())));
}

inline std::vector<uint8_t> ToVector(const ByteBufferHandle& buffer) {
  const uint8_t* data = CByteBuffer::GetData(buffer);
  return {data, data + CByteBuffer::GetSize(buffer)};
}

// Everything the source yields, or "<failed>" when the whole read fails.
inline std::string ReadAll(const DataSourceHandle& source) {
  ByteBufferHandle all = ReadAllFromSource(source, 0);
  if (!all) return "<failed>";
  return {reinterpret_cast<const char*>(CByteBuffer::GetData(all)), CByteBuffer::GetSize(all)};
}

// Everything the source yields, read in pieces of the given sizes in turn;
// fails the read (nullopt-like empty flag) when the source reports an error.
inline bool ReadInPieces(const DataSourceHandle& source, const std::vector<size_t>& pieces,
                         std::vector<uint8_t>* out) {
  out->clear();
  for (size_t k = 0;; ++k) {
    const size_t n = pieces[k % pieces.size()];
    std::vector<uint8_t> piece(n);
    const int64_t got = ReadSource(source, piece.data(), n);
    if (got < 0) return false;
    if (got == 0 && n != 0) break;
    out->insert(out->end(), piece.begin(), piece.begin() + got);
  }
  return !SourceHasError(source);
}

}  // namespace writer_test
