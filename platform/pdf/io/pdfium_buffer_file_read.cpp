#include "platform/pdf/io/pdfium_buffer_file_read.h"

#include <cstring>

bool CPdfiumBufferFileRead::ReadBlock(void* buffer, int64_t offset, size_t size) {
  if (!PdfiumRangeInside(offset, size, static_cast<int64_t>(size_))) return false;
  if (size > 0) std::memcpy(buffer, data_ + offset, size);
  return true;
}
