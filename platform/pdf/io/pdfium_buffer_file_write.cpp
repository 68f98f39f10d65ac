#include "platform/pdf/io/pdfium_buffer_file_write.h"

#include <cstring>
#include <new>

bool CPdfiumBufferFileWrite::WriteBlock(const void* data, size_t size) {
  return WriteBlockAt(data, GetSize(), size);
}

bool CPdfiumBufferFileWrite::WriteBlockAt(const void* data, int64_t offset, size_t size) {
  if (offset < 0 || (size > 0 && !data)) return false;
  if (static_cast<uint64_t>(offset) > SIZE_MAX - size) return false;
  size_t end = static_cast<size_t>(offset) + size;
  try {
    if (end > target_->size()) target_->resize(end);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  if (size > 0) std::memcpy(target_->data() + offset, data, size);
  return true;
}
