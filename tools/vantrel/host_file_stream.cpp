/*
 * Serves a file through one descriptor, the size measured at opening and a position that Read and
 * Seek share. A failed open leaves fd_ negative, and Read, Seek and the destructor test for that
 * first.
 */
#include "tools/vantrel/host_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "tools/vantrel/host_file_io.h"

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
  return HostReadAt(fd_, buffer, count, &position_);
}

int64_t HostFileStream::Seek(int64_t offset, int32_t origin) {
  if (fd_ < 0) return -1;
  // A refused seek returns before position_ is assigned, so the next Read goes on from the old
  // place.
  const int64_t position = HostSeekPosition(offset, origin, position_, size_);
  if (position < 0) return -1;
  position_ = position;
  return position_;
}
