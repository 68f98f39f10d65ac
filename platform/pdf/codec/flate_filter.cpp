#include "platform/pdf/codec/flate_filter.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

// Output is produced in slices of this size, so that the limit is checked
// between slices and a bomb never inflates far past it.
constexpr size_t kInflateSlice = 64 * 1024;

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

void CPdfiumFlateFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  // All input has been inflated as far as it goes; a stream without its end
  // is truncated.
  StopDamaged();
}
