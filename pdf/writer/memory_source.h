#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "pdf/writer/data_source.h"

// Called once with the data pointer when a memory source is destroyed.
using MemoryReleaseCallback = std::function<void(const void*)>;

// A seekable source over the caller's memory, which it does not own: the
// data are the window, so reads never copy into the source. Seeks move the
// read pointer, clamped into the data.
class CMemorySource : public CDataSource {
 public:
  CMemorySource(const void* data, size_t length, MemoryReleaseCallback release = {});
  ~CMemorySource() override;

  bool IsSeekable() const override { return true; }
  int64_t Fill(uint8_t* buffer, size_t count) override { return 0; }
  bool SeekRaw(int64_t offset, int whence) override;

 private:
  const void* m_data;
  MemoryReleaseCallback m_release;
};

// A source over length bytes at data; empty for a null pointer. With a
// release callback, the source calls it with the data pointer when it is
// destroyed; an empty callback gives the plain memory source.
DataSourceHandle MakeMemorySource(const void* data, size_t length, MemoryReleaseCallback release = {});
// The same into an existing handle; true when it now holds a source.
bool MakeMemorySource(DataSourceHandle& out, const void* data, size_t length, MemoryReleaseCallback release = {});
