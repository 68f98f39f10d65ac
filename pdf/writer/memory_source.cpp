/*
 * Serves the caller's bytes by making them the window itself, so there is nothing to refill and a
 * seek just sets the window offset. The bytes must stay valid until the destructor has run the
 * release callback.
 */
#include "pdf/writer/memory_source.h"

#include <new>
#include <utility>

CMemorySource::CMemorySource(const void* data, size_t length, MemoryReleaseCallback release)
    : m_data(data), m_release(std::move(release)) {
  SetWindowData(static_cast<const uint8_t*>(data), length);
}

CMemorySource::~CMemorySource() {
  // Calling an empty std::function throws, hence the test.
  if (m_release) m_release(m_data);
}

bool CMemorySource::SeekRaw(int64_t offset, int whence) {
  int64_t target = offset;
  if (whence == 1) target = static_cast<int64_t>(GetPosition()) + offset;
  // With 100 bytes, offset -10 from the end gives 90; -120 gives -20, which becomes 0 below.
  if (whence == 2) target = static_cast<int64_t>(WindowSize()) + offset;
  SetWindowOffset(target < 0 ? 0 : static_cast<uint64_t>(target));
  return true;
}

DataSourceHandle MakeMemorySource(const void* data, size_t length, MemoryReleaseCallback release) {
  // A null pointer is refused before a source exists, so its release callback is not called.
  if (data == nullptr) return {};
  try {
    return std::make_shared<CMemorySource>(data, length, std::move(release));
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool MakeMemorySource(DataSourceHandle& out, const void* data, size_t length, MemoryReleaseCallback release) {
  out = MakeMemorySource(data, length, std::move(release));
  return out != nullptr;
}
