#pragma once

#include <cstdint>
#include <memory>

#include "pdf/writer/data_source.h"
#include "pdf/writer/host_reader.h"
#include "pdf/writer/writer_limits.h"

// A seekable source over a host's reader, read through its own window. The
// reader is closed, then released, when the source is destroyed.
class CHostReaderSource final : public CDataSource {
 public:
  explicit CHostReaderSource(std::shared_ptr<IHostReader> reader);
  ~CHostReaderSource() override;

  bool IsSeekable() const override { return true; }
  int64_t Fill(uint8_t* buffer, size_t count) override;
  bool SeekRaw(int64_t offset, int whence) override;

 private:
  std::shared_ptr<IHostReader> m_reader;
  uint8_t m_window[writer_limits::kSourceWindowSize];
};

// A source over the reader; empty for an empty handle.
DataSourceHandle MakeHostReaderSource(const std::shared_ptr<IHostReader>& reader);
// The same into an existing handle; true when it now holds a source.
bool MakeHostReaderSource(DataSourceHandle& out, const std::shared_ptr<IHostReader>& reader);
