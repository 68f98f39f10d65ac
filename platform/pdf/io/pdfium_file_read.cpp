#include "platform/pdf/io/pdfium_file_read.h"

#include <algorithm>

size_t IPdfiumFileRead::ReadNextBlock(void* buffer, size_t size) {
  int64_t total = GetSize();
  if (position_ < 0 || position_ >= total || size == 0) return 0;
  size_t n = static_cast<size_t>(std::min<uint64_t>(size, static_cast<uint64_t>(total - position_)));
  if (!ReadBlock(buffer, position_, n)) return 0;
  position_ += static_cast<int64_t>(n);
  return n;
}
