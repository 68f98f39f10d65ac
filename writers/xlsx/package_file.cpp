/*
 * Opens, reads, writes, removes and moves files inside a package folder. Names arrive as wide
 * strings and are turned into UTF-8 without leading slashes before use. Removal and moving work
 * from a descriptor of the holding folder and the bare file name, not from a full path. A
 * CPackageFile owns one descriptor from Open until Close or its destructor.
 */
#include "writers/xlsx/package_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "api/utf8_conversion.h"
#include "writers/ooxml/directory.h"
#include "writers/ooxml/file_copy.h"

namespace {

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

std::string RelativeName(const std::wstring& relative) {
  std::string name = Narrow(relative);
  // "/xl/a.xml" becomes "xl/a.xml"; a name made of slashes alone becomes empty, which the callers
  // refuse.
  size_t start = name.find_first_not_of('/');
  return start == std::string::npos ? std::string() : name.substr(start);
}

}  // namespace

std::unique_ptr<CPackageFile> CPackageFile::Open(const std::wstring& folder, const std::wstring& relative, int flags) {
  std::string root = Narrow(folder);
  std::string name = RelativeName(relative);
  if (root.empty() || name.empty()) return nullptr;
  minizpp::CDirectory directory;
  if (!directory.Open(root.c_str())) return nullptr;
  int fd = directory.OpenDescriptor(name.c_str(), flags, 0600);
  if (fd < 0) return nullptr;
  return std::unique_ptr<CPackageFile>(new CPackageFile(fd));
}

CPackageFile::~CPackageFile() { Close(); }

bool CPackageFile::WriteAll(const void* data, size_t size) {
  if (fd_ < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = write(fd_, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    // A result of 0 also counts as failure, as repeating it might never end. Bytes written before
    // a failure stay in the file.
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

int64_t CPackageFile::Read(void* buffer, size_t size) {
  if (fd_ < 0) return -1;
  for (;;) {
    // Retried only when a signal interrupts it; one call may return fewer bytes than asked, so
    // callers loop until 0.
    ssize_t got = read(fd_, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    return got < 0 ? -1 : static_cast<int64_t>(got);
  }
}

int64_t CPackageFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool CPackageFile::Close() {
  if (fd_ < 0) return false;
  int fd = fd_;
  // Cleared before the close, so the destructor cannot close the same number again, even after a
  // failed close.
  fd_ = -1;
  return close(fd) == 0;
}

namespace {

// The folder that holds `relative` below `folder`, opened (no link
// followed on the way), and the file's own name; -1 when it cannot be
// opened.
int OpenHoldingFolder(const std::wstring& folder, const std::wstring& relative, std::string* last) {
  std::string root = Narrow(folder);
  std::string name = RelativeName(relative);
  if (root.empty() || name.empty()) return -1;
  // "xl/media/a.png" is split into the folder "xl/media" and the name "a.png"; a name without a
  // slash lies in the root folder itself.
  size_t slash = name.find_last_of('/');
  *last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (slash == std::string::npos) return open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  minizpp::CDirectory directory;
  if (!directory.Open(root.c_str())) return -1;
  // No O_CREAT here, so a missing folder is a failure and is not made.
  return directory.OpenDescriptor(name.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY, 0);
}

}  // namespace

bool RemovePackageFile(const std::wstring& folder, const std::wstring& relative) {
  std::string last;
  int dir = OpenHoldingFolder(folder, relative, &last);
  if (dir < 0) return false;
  // A file that was never there counts as gone. errno is read before close(dir), which could
  // change it.
  bool gone = unlinkat(dir, last.c_str(), 0) == 0 || errno == ENOENT;
  close(dir);
  return gone;
}

bool MovePackageFile(const std::string& from, int64_t size, const std::wstring& folder, const std::wstring& relative) {
  std::string last;
  int dir = OpenHoldingFolder(folder, relative, &last);
  if (dir < 0) return false;
  const bool moved = MoveRegularFile(from, size, dir, last);
  close(dir);
  return moved;
}
