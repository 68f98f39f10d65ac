#include "tools/vantrel/remove_path.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tools/vantrel/folder_entries.h"

namespace {

using folder_entries::ForEachEntry;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// Removes `name` in the open folder `parent`: a file, or a folder with
// everything in it. False when it is still there.
bool RemoveAt(int parent, const char* name, int depth) {
  if (unlinkat(parent, name, 0) == 0) return true;
  if (errno != EISDIR && errno != EPERM) return errno == ENOENT;
  // Entries made while the folder is emptied are taken in another pass, as
  // long as a pass removes something.
  bool removedSome = true;
  for (int pass = 0; pass < 3 && removedSome && depth < kMaxRemoveDepth; ++pass) {
    int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) break;
    removedSome = false;
    ForEachEntry(fd, [fd, depth, &removedSome](const char* entry) {
      if (RemoveAt(fd, entry, depth + 1)) removedSome = true;
    });
    close(fd);
    if (unlinkat(parent, name, AT_REMOVEDIR) == 0) return true;
    if (errno != ENOTEMPTY) return errno == ENOENT;
  }
  // A folder that cannot be listed goes when it is empty.
  return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

}  // namespace

void RemovePath(const std::string& path) {
  struct stat status {};
  if (path.empty() || lstat(path.c_str(), &status) != 0) return;
  if (S_ISDIR(status.st_mode)) {
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  } else {
    unlink(path.c_str());
  }
}

void RemovePathNow(const char* path) {
  if (path[0] != '\0') RemoveAt(AT_FDCWD, path, 0);
}

void RemoveEntriesNow(const char* folder, const char* prefix, size_t length) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  size_t prefixLength = std::strlen(prefix);
  ForEachEntry(fd, [&](const char* name) {
    if (std::strlen(name) == length && std::strncmp(name, prefix, prefixLength) == 0) RemoveAt(fd, name, 0);
  });
  close(fd);
}
