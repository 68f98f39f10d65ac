/*
 * Pulls bytes from an upstream source and hands out their zlib-compressed form on demand.
 * MakeDeflateSource builds the source and starts zlib through Init. Fill then alternates between
 * refilling the upstream window and running deflate until the caller's buffer is full or the
 * stream ends.
 */
#include "pdf/writer/deflate_source.h"

#include <zlib.h>

#include <climits>
#include <new>
#include <utility>

CDeflateSource::CDeflateSource(DataSourceHandle upstream)
    : CFilterSource(std::move(upstream)), m_zstream(std::make_unique<z_stream_s>()) {}

CDeflateSource::~CDeflateSource() {
  if (m_ready) deflateEnd(m_zstream.get());
}

bool CDeflateSource::Init(int level) {
  *m_zstream = z_stream_s{};
  m_ready = deflateInit(m_zstream.get(), level) == Z_OK;
  return m_ready;
}

int64_t CDeflateSource::Fill(uint8_t* buffer, size_t count) {
  if (count == 0 || !m_ready || m_finished) return 0;
  z_stream_s& z = *m_zstream;
  // zlib counts room in 32 bits; a larger request is served in part.
  const uInt room = count > UINT_MAX ? UINT_MAX : static_cast<uInt>(count);
  z.next_out = buffer;
  z.avail_out = room;
  CDataSource& up = *Upstream();
  for (;;) {
    if (up.Unread() == 0) up.RefillWindow();
    if (up.HasError()) return -1;
    const size_t unread = up.Unread();
    const uInt given = unread > UINT_MAX ? UINT_MAX : static_cast<uInt>(unread);
    z.next_in = const_cast<Bytef*>(up.WindowCurrent());
    z.avail_in = given;
    // Z_FINISH may go only with the last bytes: if the upstream has ended but unread was capped at
    // UINT_MAX, input remains for another pass.
    const int flush = up.HasEnded() && given == unread ? Z_FINISH : Z_NO_FLUSH;
    const int rc = deflate(&z, flush);
    // deflate lowers avail_in by what it took; with 100 given and 30 left, 70 are consumed.
    up.Consume(given - z.avail_in);
    const int64_t produced = static_cast<int64_t>(room - z.avail_out);
    if (rc == Z_OK) {
      if (z.avail_out == 0) return produced;
      continue;
    }
    if (rc == Z_STREAM_END) {
      m_finished = true;
      return produced;
    }
    if (rc == Z_BUF_ERROR && produced > 0) return produced;
    return -1;
  }
}

DataSourceHandle MakeDeflateSource(const DataSourceHandle& upstream, int level) {
  if (!upstream) return {};
  try {
    auto source = std::make_shared<CDeflateSource>(upstream);
    if (!source->Init(level)) return {};
    return source;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool MakeDeflateSource(DataSourceHandle& out, const DataSourceHandle& upstream, int level) {
  out = MakeDeflateSource(upstream, level);
  return out != nullptr;
}
