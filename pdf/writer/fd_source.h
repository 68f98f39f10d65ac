#pragma once

#include <cstdint>

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_limits.h"

// A seekable source over a file descriptor that it owns (closed on
// destruction), read through its own window with POSIX read and lseek.
class CFdSource final : public CDataSource {
 public:
  explicit CFdSource(int fd);
  ~CFdSource() override;

  bool IsSeekable() const override { return true; }
  int64_t Fill(uint8_t* buffer, size_t count) override;
  bool SeekRaw(int64_t offset, int whence) override;

 private:
  int m_fd;
  uint8_t m_window[writer_limits::kSourceWindowSize];
};

// A source owning the descriptor; empty for -1.
DataSourceHandle MakeFdSource(int fd);
// The same into an existing handle; true when it now holds a source.
bool MakeFdSource(DataSourceHandle& out, int fd);
