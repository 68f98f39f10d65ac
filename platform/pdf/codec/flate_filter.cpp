#include "platform/pdf/codec/flate_filter.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

#include "platform/pdf/codec/inflate_scratch_pool.h"

namespace {

// Output is produced in slices of this size, so that the limit is checked
// between slices and a bomb never inflates far past it.
constexpr size_t kInflateSlice = 64 * 1024;

// A whole stream is first inflated in one pass into a buffer of a guessed
// size (four times the input, at least a slice), doubled while it is too
// small, up to this size; larger streams take the sliced path.
constexpr size_t kWholeStreamCeiling = size_t{16} << 20;

}  // namespace

CPdfiumFlateFilter::CPdfiumFlateFilter() : m_zstream(std::make_unique<z_stream_s>()) {
  *m_zstream = z_stream_s{};
  m_ready = inflateInit(m_zstream.get()) == Z_OK;
}

CPdfiumFlateFilter::~CPdfiumFlateFilter() {
  if (m_ready) inflateEnd(m_zstream.get());
}

void CPdfiumFlateFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  if (!m_ready) {
    StopDamaged();
    return;
  }
  if (!m_started && size > 0) {
    m_started = true;
    if (InflateWhole(data, size, out)) return;
  }
  z_stream_s& z = *m_zstream;
  while (!IsEOF()) {
    // zlib counts input in 32-bit units; feed large buffers in parts.
    if (z.avail_in == 0) {
      if (size == 0) return;
      const size_t part = std::min<size_t>(size, UINT_MAX);
      z.next_in = const_cast<Bytef*>(data);
      z.avail_in = static_cast<uInt>(part);
      data += part;
      size -= part;
    }
    const uint64_t room = Room();
    const size_t slice = WithinRoom(kInflateSlice);
    Reserve(out, slice, room);
    const size_t before = out.size();
    out.resize(before + slice);
    z.next_out = out.data() + before;
    z.avail_out = static_cast<uInt>(slice);
    const int rc = inflate(&z, Z_NO_FLUSH);
    const size_t written = slice - z.avail_out;
    out.resize(before + written);
    if (!Account(out, written)) return;
    if (rc == Z_STREAM_END) {
      StopAtEnd();
      return;
    }
    if (rc == Z_BUF_ERROR && z.avail_in == 0) {
      // No progress is possible without more input.
      if (size == 0) return;
      continue;
    }
    if (rc != Z_OK) {
      StopDamaged();
      return;
    }
    if (z.avail_in == 0 && z.avail_out > 0 && size == 0) return;
  }
}

bool CPdfiumFlateFilter::InflateWhole(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  // Only a header with the 32K window, which zlib's inflate uses whatever
  // the header says: both decoders then accept and reject the same
  // distances. Anything that does not inflate cleanly in one pass (damage,
  // a stream cut short, a wrong checksum, a stream larger than the
  // ceiling or the limit) is left to the sliced path, which keeps what
  // decodes before the fault.
  if (size < 2 || data[0] != 0x78) return false;
  const uint64_t room = Room();
  const uint64_t ceiling = std::min<uint64_t>(room, kWholeStreamCeiling);
  if (ceiling == 0) return false;
  CInflateScratchPool& pool = CInflateScratchPool::Shared();
  std::unique_ptr<CInflateScratch> scratch = pool.Take();
  if (!scratch) return false;
  size_t capacity = static_cast<size_t>(
      std::min<uint64_t>(ceiling, std::max<uint64_t>(kInflateSlice, static_cast<uint64_t>(size) * 4)));
  // The stream inflates into the scratch buffer, and only the bytes it
  // gives are copied out.
  size_t written = 0;
  bool done = false;
  for (;;) {
    uint8_t* buffer = scratch->Buffer(capacity);
    if (!buffer) break;
    const libdeflate_result rc =
        libdeflate_zlib_decompress_ex(scratch->decompressor, data, size, buffer, capacity, nullptr, &written);
    if (rc == LIBDEFLATE_SUCCESS) {
      done = true;
      break;
    }
    if (rc != LIBDEFLATE_INSUFFICIENT_SPACE || capacity >= ceiling) break;
    capacity = static_cast<size_t>(std::min<uint64_t>(ceiling, static_cast<uint64_t>(capacity) * 2));
  }
  if (done) {
    Reserve(out, written, room);
    out.insert(out.end(), scratch->buffer.get(), scratch->buffer.get() + written);
  }
  pool.Give(std::move(scratch));
  if (!done) return false;
  // Within the room by construction.
  Account(out, written);
  StopAtEnd();
  return true;
}

void CPdfiumFlateFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  // All input has been inflated as far as it goes; a stream without its end
  // is truncated.
  StopDamaged();
}
