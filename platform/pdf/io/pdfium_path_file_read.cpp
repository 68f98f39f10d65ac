#include "platform/pdf/io/pdfium_path_file_read.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PdfiumFileReadPtr CPdfiumPathFileRead::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return PdfiumFileReadPtr(new CPdfiumPathFileRead(fd, static_cast<int64_t>(info.st_size)));
}

CPdfiumPathFileRead::~CPdfiumPathFileRead() { ::close(fd_); }

bool CPdfiumPathFileRead::ReadBlock(void* buffer, int64_t offset, size_t size) {
  if (!PdfiumRangeInside(offset, size, size_)) return false;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  while (size > 0) {
    ssize_t n = ::pread(fd_, out, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // an error, or the file shrank under us
    out += n;
    offset += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
