#pragma once

#include <memory>

#include "pdf/writer/filter_source.h"

struct z_stream_s;

// Compresses its upstream with zlib (the RFC 1950 wrapper, default window,
// memory level and strategy) as it is read. zlib reads the upstream's
// window in place and writes straight into the reader's buffer. A zlib
// error, or an error of the upstream, is an error of this source, never an
// early end of the compressed data.
class CDeflateSource final : public CFilterSource {
 public:
  // Use MakeDeflateSource; Init must succeed before the source is read.
  explicit CDeflateSource(DataSourceHandle upstream);
  ~CDeflateSource() override;

  // Starts zlib at the level (0 to 9, -1 for zlib's default); false when
  // zlib refuses it.
  bool Init(int level);

  int64_t Fill(uint8_t* buffer, size_t count) override;

 private:
  std::unique_ptr<z_stream_s> m_zstream;
  bool m_ready = false;
  bool m_finished = false;  // zlib wrote the end of the stream
};

// A source yielding the zlib stream of the upstream's data; empty when the
// upstream is empty or zlib refuses the level.
DataSourceHandle MakeDeflateSource(const DataSourceHandle& upstream, int level);
// The same into an existing handle; true when it now holds a source.
bool MakeDeflateSource(DataSourceHandle& out, const DataSourceHandle& upstream, int level);
