/*
 * Creates folder chains and writes files whole, refusing a symbolic link as the final path
 * component.
 */
#include "writers/web/web_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "api/file_utils.h"

bool IsRealFolder(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  if (IsRealFolder(path)) return true;
  const size_t slash = path.find_last_of('/');
  // Parents come first: "/a/b" recurses into "/a", whose slash at 0 ends the recursion before an
  // empty path fails.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
  CreateDirectories(path);
  return IsRealFolder(path);
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, bytes + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // close comes first in the condition so the descriptor is released even after a short write.
  return close(fd) == 0 && done == size;
}
