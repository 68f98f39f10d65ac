#pragma once

// ForEachEntry: the names in an open folder, read with the getdents64
// system call into a buffer on the stack, so that listing allocates no
// memory (a signal handler's thread and a stopped process's last steps
// list folders this way).

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace folder_entries {

// One record of the getdents64 system call.
struct FolderRecord {
  uint64_t inode;
  int64_t offset;
  unsigned short length;
  unsigned char type;
  char name[1];
};

inline bool IsDots(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Calls `each` with the name of every entry of the open folder `fd` but
// "." and "..".
template <typename Each>
void ForEachEntry(int fd, Each each) {
  alignas(8) char buffer[2048];
  for (;;) {
    long count = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (count <= 0) return;
    for (long at = 0; at < count;) {
      const auto* record = reinterpret_cast<const FolderRecord*>(buffer + at);
      if (record->length == 0) return;
      if (!IsDots(record->name)) each(record->name);
      at += record->length;
    }
  }
}

}  // namespace folder_entries
