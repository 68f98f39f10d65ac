#pragma once

#include <cstdint>

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_limits.h"

// The base of sources that pull from another source: it keeps the upstream
// source alive and gives the source its own window. Filter sources cannot
// seek; Fill belongs to each concrete class.
class CFilterSource : public CDataSource {
 public:
  explicit CFilterSource(DataSourceHandle upstream);

  bool IsSeekable() const override { return false; }
  bool SeekRaw(int64_t offset, int whence) override { return false; }

 protected:
  const DataSourceHandle& Upstream() const { return m_upstream; }

 private:
  DataSourceHandle m_upstream;
  uint8_t m_window[writer_limits::kSourceWindowSize];
};
