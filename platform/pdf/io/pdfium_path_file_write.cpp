#include "platform/pdf/io/pdfium_path_file_write.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

PdfiumFileWritePtr CPdfiumPathFileWrite::Create(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return PdfiumFileWritePtr(new CPdfiumPathFileWrite(fd));
}

CPdfiumPathFileWrite::~CPdfiumPathFileWrite() { ::close(fd_); }

bool CPdfiumPathFileWrite::Flush() {
  while (::fdatasync(fd_) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool CPdfiumPathFileWrite::WriteBlockAt(const void* data, int64_t offset, size_t size) {
  if (offset < 0 || (size > 0 && !data)) return false;
  if (static_cast<uint64_t>(size) > static_cast<uint64_t>(std::numeric_limits<int64_t>::max() - offset)) {
    return false;
  }
  const uint8_t* in = static_cast<const uint8_t*>(data);
  int64_t at = offset;
  size_t left = size;
  while (left > 0) {
    ssize_t n = ::pwrite(fd_, in, left, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    in += n;
    at += n;
    left -= static_cast<size_t>(n);
  }
  if (size > 0) size_ = std::max(size_, offset + static_cast<int64_t>(size));
  return true;
}
