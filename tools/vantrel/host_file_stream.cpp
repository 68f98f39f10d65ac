#include "tools/vantrel/host_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

HostFileStream::HostFileStream(const std::string& path) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd_ >= 0 && fstat(fd_, &status) == 0) size_ = status.st_size;
}

HostFileStream::~HostFileStream() {
  if (fd_ >= 0) close(fd_);
}

uint64_t HostFileStream::Read(void* buffer, uint64_t count) {
  if (fd_ < 0) return ~uint64_t{0};
  uint64_t done = 0;
  auto* bytes = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = pread(fd_, bytes + done, count - done, position_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ~uint64_t{0};
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
    position_ += n;
  }
  return done;
}

int64_t HostFileStream::Seek(int64_t offset, int32_t origin) {
  if (fd_ < 0) return -1;
  int64_t base = origin == kPdfSeekStart ? 0 : origin == kPdfSeekCurrent ? position_ : origin == kPdfSeekEnd ? size_ : -1;
  if (base < 0 || (offset < 0 && -offset > base) || (offset > 0 && offset > INT64_MAX - base)) return -1;
  position_ = base + offset;
  return position_;
}
