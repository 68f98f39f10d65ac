/*
 * Feeds the source window from a POSIX descriptor and keeps the two in step when seeking. The
 * descriptor runs ahead of the reader by the bytes still unread in the window, which relative
 * seeks must allow for.
 */
#include "pdf/writer/fd_source.h"

#include <unistd.h>

#include <cerrno>
#include <new>

CFdSource::CFdSource(int fd) : m_fd(fd) { SetWindowStorage(m_window, sizeof(m_window)); }

CFdSource::~CFdSource() { ::close(m_fd); }

int64_t CFdSource::Fill(uint8_t* buffer, size_t count) {
  for (;;) {
    // A read interrupted by a signal is repeated. Otherwise 0 means end of file and a negative
    // value an error.
    const ssize_t got = ::read(m_fd, buffer, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool CFdSource::SeekRaw(int64_t offset, int whence) {
  const int mode = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END;
  // The descriptor sits at the end of what was produced; a relative move
  // counts from the read position instead.
  if (whence == 1) offset -= static_cast<int64_t>(Unread());
  // With the descriptor at 4096 and 96 bytes unread, the reader is at 4000. A relative move of 10
  // becomes -86 and lands at 4010.
  const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), mode);
  if (position < 0) return false;
  // Done only after lseek succeeds, so a failed seek leaves window and position as they were.
  ResetWindowAt(static_cast<uint64_t>(position));
  return true;
}

DataSourceHandle MakeFdSource(int fd) {
  if (fd == -1) return {};
  try {
    // Ownership passes to the source here. If its allocation fails, the descriptor is closed
    // below, so the caller must not close it in either case.
    return std::make_shared<CFdSource>(fd);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return {};
  }
}

bool MakeFdSource(DataSourceHandle& out, int fd) {
  out = MakeFdSource(fd);
  return out != nullptr;
}
