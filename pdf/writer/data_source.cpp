/*
 * Implements the shared window of all sources and the operations that read, seek and measure
 * through it. Bytes arrive by Fill, either into the window through RefillWindow or straight into
 * the caller's memory in ReadSource, and the end and error flags stop further fills. Byte and line
 * reading build on RefillWindow, bit reading adds its own leftover byte, and the whole-stream
 * functions at the end loop over ReadSource.
 */
#include "pdf/writer/data_source.h"

#include <algorithm>
#include <cstring>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/writer_limits.h"

namespace {

// The first block of ReadAllFromSource holds at most this much, whatever
// the hint says; a hint taken from a stored Length never allocates ahead of
// the data.
constexpr uint64_t kReadAllFirstBlockCap = uint64_t{1} << 20;

constexpr size_t kLengthScratchSize = 8192;
constexpr size_t kSkipScratchSize = 4096;

}  // namespace

CDataSource::~CDataSource() = default;

void CDataSource::SetWindowStorage(uint8_t* storage, size_t size) {
  m_storage = storage;
  m_begin = m_current = m_end = storage;
  m_limit = storage + size;
}

// Counting the whole block as produced while it is still unread makes GetPosition start at size -
// size = 0.
void CDataSource::SetWindowData(const uint8_t* data, size_t size) {
  m_storage = nullptr;
  m_begin = m_current = data;
  m_end = m_limit = data + size;
  m_produced = size;
}

void CDataSource::ResetWindowAt(uint64_t position) {
  m_current = m_end = m_begin;
  m_produced = position;
}

// Restoring m_end to the limit keeps the position right after SetWindowData: with 100 bytes and
// offset 30, 70 stay unread and 100 - 70 gives 30.
void CDataSource::SetWindowOffset(uint64_t offset) {
  m_current = m_begin + std::min<uint64_t>(offset, WindowSize());
  m_end = m_limit;
}

bool CDataSource::RefillWindow() {
  // Fill writes from the start of the storage, so it must not run while unread bytes are still in
  // the window.
  if (m_current != m_end) return true;
  if (m_error || m_ended) return false;
  const int64_t got = Fill(m_storage, WindowSize());
  if (got == 0) {
    m_ended = true;
    return false;
  }
  if (got < 0) {
    m_error = true;
    return false;
  }
  m_current = m_begin;
  m_end = m_begin + got;
  m_produced += static_cast<uint64_t>(got);
  return true;
}

int64_t ReadSource(const DataSourceHandle& source, void* destination, size_t count) {
  if (!source) return -1;
  CDataSource& s = *source;
  uint8_t* out = static_cast<uint8_t*>(destination);
  size_t copied = std::min(count, s.Unread());
  if (copied != 0) std::memcpy(out, s.m_current, copied);
  s.m_current += copied;
  if (copied == count) return static_cast<int64_t>(count);
  // A set flag ends the read before another Fill; what the window still held is delivered first.
  if (s.m_error || s.m_ended) return static_cast<int64_t>(copied);

  const size_t rest = count - copied;
  // With 3 bytes unread and 10 wanted, rest is 7: a window of 7 bytes or less is bypassed, a
  // larger one is refilled and copied from.
  if (s.WindowSize() <= rest) {
    const int64_t got = s.Fill(out + copied, rest);
    if (got == 0) {
      s.m_ended = true;
    } else if (got < 0) {
      // The caller gets the bytes copied so far, possibly 0, and not a negative value, so a 0 has
      // to be checked with SourceHasError.
      s.m_error = true;
    } else {
      s.m_produced += static_cast<uint64_t>(got);
      copied += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(copied);
  }
  if (s.RefillWindow()) {
    const size_t more = std::min(rest, s.Unread());
    std::memcpy(out + copied, s.m_current, more);
    s.m_current += more;
    copied += more;
  }
  return static_cast<int64_t>(copied);
}

int ReadSourceByte(const DataSourceHandle& source) {
  if (!source || !source->RefillWindow()) return -1;
  const int byte = *source->WindowCurrent();
  source->Consume(1);
  return byte;
}

// Takes leftover bits first, then whole bytes, then the top bits of one last byte, whose rest is
// kept. Reading 12 bits from AB CD gives ABC and leaves 4 bits; the next 4-bit read gives D.
uint32_t ReadSourceBits(const DataSourceHandle& source, uint32_t n) {
  if (!source || n == 0 || n > 32) return 0;
  CDataSource& s = *source;
  const auto low = [](uint64_t value, uint32_t bits) { return value & ((uint64_t{1} << bits) - 1); };
  if (s.m_bitCount >= n) {
    s.m_bitCount -= n;
    return static_cast<uint32_t>(low(static_cast<uint32_t>(s.m_bitByte) >> s.m_bitCount, n));
  }
  uint64_t result = s.m_bitCount == 0 ? 0 : low(static_cast<uint32_t>(s.m_bitByte), s.m_bitCount);
  uint32_t needed = n - s.m_bitCount;
  s.m_bitCount = 0;
  // Stopping at 8 or fewer leaves needed between 1 and 8 for the last byte, so both shifts below
  // stay in range.
  while (needed > 8) {
    const int byte = ReadSourceByte(source);
    if (byte < 0) {
      s.m_bitByte = -1;
      return 0xFFFFFFFFu;
    }
    result = (result << 8) | static_cast<uint64_t>(byte);
    needed -= 8;
  }
  const int byte = ReadSourceByte(source);
  if (byte < 0) {
    s.m_bitByte = -1;
    return 0xFFFFFFFFu;
  }
  result = (result << needed) | (static_cast<uint64_t>(byte) >> (8 - needed));
  s.m_bitByte = byte;
  s.m_bitCount = 8 - needed;
  return static_cast<uint32_t>(result);
}

// Byte reads and seeks do not touch the leftover bits, so a caller that goes back to bit reading
// at a byte boundary must drop them here.
void ResetSourceBits(const DataSourceHandle& source) {
  if (source) source->m_bitCount = 0;
}

char* ReadSourceLine(const DataSourceHandle& source, char* buffer, size_t size) {
  if (!source) return nullptr;
  if (size == 0) return buffer;
  size_t stored = 0;
  // One place is kept for the zero byte. A line that does not fit continues in the next call: with
  // size 4, "abcdef" and LF come back as "abc", "def" and an empty line.
  while (stored + 1 < size) {
    const int byte = ReadSourceByte(source);
    if (byte < 0 || byte == '\n') break;
    if (byte == '\r') {
      // The LF of a CR LF pair may lie in the next window, so the window is refilled before
      // looking.
      if (source->RefillWindow() && *source->WindowCurrent() == '\n') source->Consume(1);
      break;
    }
    buffer[stored++] = static_cast<char>(byte);
  }
  buffer[stored] = '\0';
  return buffer;
}

bool SeekSource(const DataSourceHandle& source, int64_t offset, int whence) {
  if (!source || whence < 0 || whence > 2) return false;
  CDataSource& s = *source;
  if (!s.IsSeekable()) {
    if (whence == 2) return true;
    int64_t distance = offset;
    // From position 100, offset 150 skips 50 bytes; offset 40 gives -60, and the loop leaves the
    // position alone.
    if (whence == 0) distance = offset - static_cast<int64_t>(s.GetPosition());
    uint8_t scratch[kSkipScratchSize];
    while (distance > 0) {
      const size_t step = static_cast<size_t>(std::min<int64_t>(distance, kSkipScratchSize));
      const int64_t got = ReadSource(source, scratch, step);
      if (got <= 0) break;
      distance -= got;
    }
    return true;
  }
  if (whence == 2) {
    s.SeekRaw(offset, 2);
  } else {
    const int64_t target = whence == 1 ? static_cast<int64_t>(s.GetPosition()) + offset : offset;
    const int64_t back = static_cast<int64_t>(s.m_produced) - target;
    if (target >= 0 && back >= 0 && back <= s.m_end - s.m_begin) {
      s.m_current = s.m_end - back;
    } else {
      s.SeekRaw(target, 0);
    }
  }
  // Only the end flag is cleared. A source that has failed keeps its error and refuses refills
  // even after a seek.
  s.m_ended = false;
  return true;
}

int64_t TellSource(const DataSourceHandle& source) {
  if (!source) return -1;
  return static_cast<int64_t>(source->GetPosition());
}

void UngetSourceByte(const DataSourceHandle& source) {
  if (source && source->m_current > source->m_begin) --source->m_current;
}

int IsSourceAtEnd(const DataSourceHandle& source, bool countBits) {
  if (!source) return -1;
  if (countBits && source->m_bitCount != 0 && source->m_bitByte != -1) return 0;
  // Asking may pull one Fill from the source. A failed source with an empty window also answers 1.
  return source->RefillWindow() ? 0 : 1;
}

bool IsSourceSeekable(const DataSourceHandle& source) { return source && source->IsSeekable(); }

bool SourceHasError(const DataSourceHandle& source) { return source && source->HasError(); }

ByteBufferHandle ReadAllFromSource(const DataSourceHandle& source, uint64_t sizeHint) {
  if (!source) return {};
  const uint64_t hint = std::max<uint64_t>(sizeHint, 1024);
  // The extra byte leaves room to meet the end without growing when the hint is exact: a hint of
  // 5000 gives 5001 bytes, while 2000000 is held to the cap of 1048576.
  ByteBufferHandle buffer = CByteBuffer::Create(static_cast<uint32_t>(std::min(hint + 1, kReadAllFirstBlockCap)));
  if (!buffer) return {};
  for (;;) {
    // There must be room before each read, because a request for 0 bytes would return 0 and pass
    // for the end of the data.
    if (CByteBuffer::GetSize(buffer) >= CByteBuffer::GetCapacity(buffer) && !CByteBuffer::Grow(buffer)) return {};
    const uint64_t size = CByteBuffer::GetSize(buffer);
    // Both conditions must hold, so large output is accepted as long as it stays in proportion to
    // the hint.
    if (size >= writer_limits::kReadAllGuardSize && size / writer_limits::kReadAllHintFactor > hint) return {};
    const int64_t got = ReadSource(source, CByteBuffer::GetData(buffer) + size, CByteBuffer::GetCapacity(buffer) - size);
    if (got <= 0) break;
    CByteBuffer::SetSize(buffer, static_cast<uint32_t>(size + static_cast<uint64_t>(got)));
  }
  // The loop ends on 0 for an end and for a failure alike; this check keeps partial data from
  // being returned as complete.
  if (source->HasError()) return {};
  CByteBuffer::ShrinkToFit(buffer);
  return buffer;
}

int64_t GetSourceLength(const DataSourceHandle& source) {
  if (!source) return -1;
  CDataSource& s = *source;
  SeekSource(source, 0, 0);
  const uint64_t remembered = s.GetPosition();
  if (s.IsSeekable()) {
    s.SeekRaw(0, 2);
    s.m_ended = false;
  }
  const uint64_t position = s.GetPosition();
  if (!s.RefillWindow()) {
    if (s.m_error) return -1;
    SeekSource(source, static_cast<int64_t>(remembered), 0);
    return static_cast<int64_t>(position);
  }
  uint8_t scratch[kLengthScratchSize];
  int64_t total = 0;
  for (;;) {
    const int64_t got = ReadSource(source, scratch, sizeof(scratch));
    if (got < 0) return -1;
    if (got == 0) break;
    total += got;
  }
  // A Fill that fails during the count shows up as 0 in the loop, so the flag decides whether the
  // total counts.
  return s.m_error ? -1 : total;
}

DataSourceHandle MaterializeSource(const DataSourceHandle& source) {
  if (!source) return {};
  const int64_t position = TellSource(source);
  const bool seekable = source->IsSeekable();
  if (seekable) SeekSource(source, 0, 0);
  // The hint of 4095 makes the first block 4096 bytes.
  ByteBufferHandle data = ReadAllFromSource(source, 4095);
  if (seekable) SeekSource(source, position, 0);
  return MakeBufferSource(data);
}
