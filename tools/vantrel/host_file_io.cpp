/*
 * Does positional reads and seek arithmetic for streams that keep their own position, so the
 * descriptor's file offset is neither used nor moved.
 */
#include "tools/vantrel/host_file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "api/public/pdf_stream.h"

uint64_t HostReadAt(int fd, void* buffer, uint64_t count, int64_t* position) {
  auto* bytes = static_cast<char*>(buffer);
  uint64_t done = 0;
  while (done < count) {
    // One pread may deliver less than asked, so the loop carries on behind the bytes already
    // stored until count is reached or the file ends.
    const ssize_t n = pread(fd, bytes + done, count - done, *position);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ~uint64_t{0};
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
    *position += n;
  }
  return done;
}

int64_t HostSeekPosition(int64_t offset, int32_t origin, int64_t position, int64_t size) {
  const int64_t base = origin == kPdfSeekStart     ? 0
                       : origin == kPdfSeekCurrent ? position
                       : origin == kPdfSeekEnd     ? size
                                                   : -1;
  // The limits are tested before the addition so that the sum cannot overflow. A result past size
  // is allowed: with size 100, offset 5 from the end gives 105, while -101 gives -1.
  if (base < 0 || (offset < 0 && -offset > base) || (offset > 0 && offset > INT64_MAX - base)) return -1;
  return base + offset;
}
