/*
 * Lists one folder through a directory stream, and opens or makes files and folders below it by
 * relative name. The object is its own current entry: First and Next return it again after moving
 * current_, so an entry pointer lasts only as long as the object and changes meaning with each
 * step. Names given by a caller pass IsSafeEntryName, then OpenParent walks them one part at a
 * time from the stream's descriptor, so a link in the middle of a name fails like one at its end.
 */
#include "writers/ooxml/directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string_view>
#include <vector>

namespace minizpp {
namespace {

// O_NOFOLLOW guards only the last part of a path, which is why names below the folder are opened
// one part at a time.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The parts of a relative name between "/" separators, without empty and "."
// parts.
std::vector<std::string> SplitName(const std::string& name) {
  // "a//./b/" gives "a" and "b". A ".." part is kept, so callers must have the name checked by
  // IsSafeEntryName first.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

// Opens the folder `part` below `dirFd` without following a link, making it
// first when asked; -1 on failure.
int OpenChildFolder(int dirFd, const std::string& part, bool create) {
  int fd = openat(dirFd, part.c_str(), kDirFlags);
  if (fd < 0 && errno == ENOENT && create) {
    // EEXIST means the name appeared after the first open; the second open still refuses it if it
    // is a file or a link.
    if (mkdirat(dirFd, part.c_str(), 0777) != 0 && errno != EEXIST) return -1;
    fd = openat(dirFd, part.c_str(), kDirFlags);
  }
  return fd;
}

int64_t TimeOf(const struct timespec& ts, ZipDate* date) {
  if (date) *date = ZipDateFromTime(ts.tv_sec);
  return static_cast<int64_t>(ts.tv_sec);
}

}  // namespace

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  // The system calls get names through c_str(), which would end at an inner NUL.
  if (name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    // Whole parts are compared: "a/../b" and "a\..\b" are refused, while "a/..b" passes.
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

CDirectory::~CDirectory() { Close(); }

void CDirectory::Destroy() { delete this; }

// Owns fd from here on: the stream closes it later, or it is closed here when no stream can be
// made. No stream may be open yet, as its pointer would be overwritten.
bool CDirectory::Adopt(int fd, std::string path) {
  if (fd < 0) return false;
  stream_ = fdopendir(fd);
  if (!stream_) {
    close(fd);
    return false;
  }
  path_ = std::move(path);
  SetCurrent(nullptr);
  return true;
}

bool CDirectory::OpenPath(const char* path, bool followLinks) {
  Close();
  if (!path || *path == '\0') return false;
  std::string folder(path);
  // With a slash left at the end the system would follow a link there despite O_NOFOLLOW. The size
  // check keeps "/" itself whole.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  int flags = followLinks ? O_RDONLY | O_DIRECTORY | O_CLOEXEC : kDirFlags;
  int fd = open(folder.c_str(), flags);
  return Adopt(fd, std::move(folder));
}

bool CDirectory::Open(const char* path) { return OpenPath(path, true); }

bool CDirectory::OpenNoFollow(const char* path) { return OpenPath(path, false); }

bool CDirectory::Close() {
  if (stream_) closedir(stream_);
  stream_ = nullptr;
  // The entry readdir returned belongs to the stream just closed, so it must be dropped too.
  SetCurrent(nullptr);
  return true;
}

IDirectoryEntry* CDirectory::First() {
  if (!stream_) return nullptr;
  // Rewinding lets a listing start again at any point. No entry is filtered out, so callers that
  // recurse test IsDot and IsDotDot.
  rewinddir(stream_);
  SetCurrent(readdir(stream_));
  return current_ ? this : nullptr;
}

int CDirectory::OpenParent(const std::string& name, bool create, std::string& last) {
  std::vector<std::string> parts = SplitName(name);
  if (!stream_ || parts.empty()) return -1;
  // A duplicate, since the loop closes each descriptor it leaves and the stream must keep its own.
  // For "a/b/c.xml" the loop opens a, then b, and last becomes "c.xml".
  int fd = dup(dirfd(stream_));
  for (size_t i = 0; fd >= 0 && i + 1 < parts.size(); ++i) {
    int next = OpenChildFolder(fd, parts[i], create);
    close(fd);
    fd = next;
  }
  last = parts.back();
  return fd;
}

IZipIo* CDirectory::OpenFile(const char* name, uint32_t mode) {
  if (!name || !IsSafeEntryName(name)) return nullptr;
  std::string last;
  int fd = OpenParent(name, (mode & kZipIoCreate) != 0, last);
  if (fd < 0) return nullptr;
  CZipIo* io = CreateZipIo();
  if (io && !io->OpenAt(fd, last.c_str(), mode, false)) {
    io->Destroy();
    io = nullptr;
  }
  close(fd);
  return io;
}

int CDirectory::OpenDescriptor(const char* name, int flags, int mode) {
  if (!name || !IsSafeEntryName(name)) return -1;
  std::string last;
  int dir = OpenParent(name, (flags & O_CREAT) != 0, last);
  if (dir < 0) return -1;
  // OpenParent leaves the last part unopened, so the link check for it has to be added here.
  int fd = openat(dir, last.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  close(dir);
  return fd;
}

IZipIo* CDirectory::OpenFile(const char* name, const void*, uint32_t mode) { return OpenFile(name, mode); }

bool CDirectory::CreateSubdirectory(const char* name) {
  if (!name || !IsSafeEntryName(name)) return false;
  std::string last;
  int fd = OpenParent(name, true, last);
  if (fd < 0) return false;
  int sub = OpenChildFolder(fd, last, true);
  close(fd);
  if (sub < 0) return false;
  close(sub);
  return true;
}

IDirectoryEntry* CDirectory::Next() {
  if (!stream_) return nullptr;
  SetCurrent(readdir(stream_));
  return current_ ? this : nullptr;
}

void CDirectory::SetCurrent(struct dirent* entry) {
  current_ = entry;
  currentStatState_ = 0;
}

bool CDirectory::StatCurrent(struct stat& st) {
  if (!current_) return false;
  // A failure is remembered as well, so the getters ask the system again only after SetCurrent has
  // reset the state.
  if (currentStatState_ == 0) {
    currentStatState_ = fstatat(dirfd(stream_), current_->d_name, &currentStat_, AT_SYMLINK_NOFOLLOW) == 0 ? 1 : -1;
  }
  if (currentStatState_ < 0) return false;
  st = currentStat_;
  return true;
}

bool CDirectory::IsDirectory() {
  if (!current_) return false;
  // The type often comes with the entry, which saves a stat call; DT_UNKNOWN means the file system
  // did not give it. A link has a type of its own and yields false.
  if (current_->d_type != DT_UNKNOWN) return current_->d_type == DT_DIR;
  struct stat st {};
  return StatCurrent(st) && S_ISDIR(st.st_mode);
}

bool CDirectory::IsRegularFile() {
  if (!current_) return false;
  if (current_->d_type != DT_UNKNOWN) return current_->d_type == DT_REG;
  struct stat st {};
  return StatCurrent(st) && S_ISREG(st.st_mode);
}

bool CDirectory::IsDot() { return current_ && std::string_view(current_->d_name) == "."; }

bool CDirectory::IsDotDot() { return current_ && std::string_view(current_->d_name) == ".."; }

void CDirectory::GetFileTime(ZipDate& date, uint32_t& dosDate) {
  struct stat st {};
  if (!StatCurrent(st)) return;
  date = ZipDateFromTime(st.st_mtim.tv_sec);
  dosDate = 0;
}

uint64_t CDirectory::GetSize() {
  struct stat st {};
  return StatCurrent(st) ? static_cast<uint64_t>(st.st_size) : 0;
}

void CDirectory::GetName(std::string& name) { name = current_ ? current_->d_name : ""; }

void CDirectory::GetNameW(std::wstring& name, IStringConverter& converter) {
  std::string narrow;
  GetName(narrow);
  name = converter.ToWide(narrow.data(), narrow.size());
}

IZipIo* CDirectory::OpenFile(uint32_t mode) {
  if (!current_ || IsDirectory()) return nullptr;
  CZipIo* io = CreateZipIo();
  if (io && !io->OpenAt(dirfd(stream_), current_->d_name, mode, false)) {
    io->Destroy();
    io = nullptr;
  }
  return io;
}

IDirectory* CDirectory::OpenSubdirectory() {
  if (!current_ || IsDot() || IsDotDot()) return nullptr;
  auto* sub = new (std::nothrow) CDirectory();
  if (!sub) return nullptr;
  // A failed open passes -1 on to Adopt, which refuses it, so one check covers both failures.
  int fd = openat(dirfd(stream_), current_->d_name, kDirFlags);
  if (!sub->Adopt(fd, path_ + "/" + current_->d_name)) {
    delete sub;
    return nullptr;
  }
  return sub;
}

int64_t CDirectory::GetModifyTime(ZipDate* date) {
  struct stat st {};
  return StatCurrent(st) ? TimeOf(st.st_mtim, date) : -1;
}

int64_t CDirectory::GetAccessTime(ZipDate* date) {
  struct stat st {};
  return StatCurrent(st) ? TimeOf(st.st_atim, date) : -1;
}

int64_t CDirectory::GetChangeTime(ZipDate* date) {
  struct stat st {};
  return StatCurrent(st) ? TimeOf(st.st_ctim, date) : -1;
}

IDirectory* CreateDirectoryObject() { return new (std::nothrow) CDirectory(); }

IDirectory* OpenDirectoryObject(const char* path, bool followLinks) {
  auto* dir = new (std::nothrow) CDirectory();
  // After a failed allocation the open is skipped and the null pointer is returned below.
  if (dir && !(followLinks ? dir->Open(path) : dir->OpenNoFollow(path))) {
    dir->Destroy();
    return nullptr;
  }
  return dir;
}

}  // namespace minizpp
