#include "api/file_utils.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "api/limits.h"
#include "platform/sysbase/for_each_on_threads.h"
#include "platform/sysbase/os_version.h"
#include "platform/sysbase/process_paths.h"
#include "platform/sysbase/random_bytes.h"
#include "platform/sysbase/temp_folder.h"
#include "platform/sysbase/uuid.h"

namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsRealFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*) {
  int result = type == FTW_DP || type == FTW_DNR ? rmdir(path) : unlink(path);
  return result == 0 ? 0 : 1;
}

// The process's private temporary folder, made on first use (and again if
// it disappeared) and removed with its contents when the process ends.
class PrivateTempFolder {
 public:
  static PrivateTempFolder& Instance() {
    static PrivateTempFolder folder;
    return folder;
  }

  // The folder's path; empty when it cannot be made.
  std::string Path() {
    std::lock_guard<std::mutex> guard(lock_);
    if (path_.empty() || !IsRealFolder(path_)) {
      std::string candidate = sysbase::SystemTempFolder() + "/vantrel-XXXXXX";
      path_ = sysbase::CreateUniqueFolder(&candidate) ? candidate : std::string();
      owner_ = getpid();
    }
    return path_;
  }

  ~PrivateTempFolder() {
    // A forked child that exits must not remove its parent's folder.
    if (!path_.empty() && owner_ == getpid())
      RemoveDirectoryTree(path_.data(), path_.size());
  }

 private:
  std::mutex lock_;
  std::string path_;
  pid_t owner_ = 0;
};

// Lists `folder` (ending with "/", open as `dirFd`, which this takes over).
bool WalkOpenFolder(int dirFd, const std::string& folder, CDirectoryNode* node,
                    const std::function<bool(const std::string&)>& filter, int depth, int level) {
  DIR* listing = fdopendir(dirFd);
  if (listing == nullptr) {
    close(dirFd);
    return false;
  }
  node->path = folder;
  int childDepth = depth == -1 ? -1 : depth - 1;
  bool recursive = depth == -1 || depth >= 2;
  bool ok = true;
  while (struct dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string full = folder + name;
    struct stat info {};
    bool isFolder = fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISDIR(info.st_mode);
    if (!isFolder) {
      if (!filter || filter(full)) node->files.push_back(full);
      continue;
    }
    node->folders.emplace_back();
    if (!recursive) continue;
    // Open the child relative to this folder without following a link that
    // may have replaced it since it was examined.
    int childFd = level + 1 < api_limits::kMaxWalkDepth
                      ? openat(dirfd(listing), entry->d_name,
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                      : -1;
    if (childFd < 0 || !WalkOpenFolder(childFd, full + "/", &node->folders.back(), filter,
                                       childDepth, level + 1)) {
      ok = false;
      break;
    }
  }
  closedir(listing);
  return ok;
}

}  // namespace

bool MakeUniqueTempName(const std::string& prefix, std::string* path, int* fd) {
  for (int attempt = 0; attempt < api_limits::kTempNameAttempts; ++attempt) {
    std::string candidate = prefix + sysbase::NewUuidText() + "_XXXXXX";
    int descriptor = sysbase::CreateUniqueFile(&candidate);
    if (descriptor < 0) continue;
    if (fd) {
      *fd = descriptor;
    } else if (close(descriptor) != 0) {
      unlink(candidate.c_str());
      continue;
    }
    *path = candidate;
    return true;
  }
  return false;
}

bool GetTempFilePath(std::string* path, int* fd) {
  std::string folder = PrivateTempFolder::Instance().Path();
  if (folder.empty()) return false;
  return MakeUniqueTempName(folder + "/", path, fd);
}

bool CreateTempDirectory(std::string* path) {
  std::string prefix = sysbase::SystemTempFolder() + "/";
  for (int attempt = 0; attempt < api_limits::kTempNameAttempts; ++attempt) {
    std::string candidate = prefix + sysbase::NewUuidText() + "_XXXXXX";
    if (sysbase::CreateUniqueFolder(&candidate)) {
      *path = candidate;
      return true;
    }
  }
  return false;
}

bool CreateDirectories(const std::string& path) {
  if (path.empty()) return false;
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) return true;
  return mkdir(path.c_str(), 0777) == 0;
}

bool WalkDirectory(const char* path, size_t length, CDirectoryNode* node,
                   const std::function<bool(const std::string&)>& filter, int depth) {
  if (path == nullptr || length == 0 || node == nullptr) return false;
  std::string folder(path, length);
  if (folder.back() != '/') folder += '/';
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  return WalkOpenFolder(dirFd, folder, node, filter, depth, 0);
}

bool RemoveDirectoryTree(const char* path, size_t length) { return RemoveDirectoryTreeOn(path, length, 1); }

namespace {

// Files deleted by each thread at least, and the most threads: deletes in
// one folder wait for its lock, so more threads gain nothing.
constexpr size_t kFilesPerRemover = 32;
constexpr size_t kMostRemovers = 4;

// What a walk of a tree to delete found: its files, and its folders, each
// after the folders inside it.
struct TreeListing {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};
thread_local TreeListing* listingInWalk = nullptr;

int ListEntry(const char* path, const struct stat*, int type, struct FTW*) {
  auto& into = type == FTW_DP || type == FTW_DNR ? listingInWalk->folders : listingInWalk->files;
  into.emplace_back(path);
  return 0;
}

}  // namespace

bool RemoveDirectoryTreeOn(const char* path, size_t length, size_t threads) {
  if (path == nullptr || length == 0) return false;
  std::string root = WithoutTrailingSlashes(std::string(path, length));
  if (!IsRealFolder(root)) return false;
  auto removeInWalk = [&root] { return nftw(root.c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS) == 0; };
  if (threads <= 1) return removeInWalk();
  TreeListing listing;
  listingInWalk = &listing;
  const int walked = nftw(root.c_str(), ListEntry, 32, FTW_DEPTH | FTW_PHYS);
  listingInWalk = nullptr;
  if (walked != 0) return removeInWalk();
  const size_t removers =
      std::min({threads, kMostRemovers, std::max<size_t>(1, listing.files.size() / kFilesPerRemover)});
  std::atomic<bool> removed{true};
  sysbase::ForEachOnThreads(listing.files.size(), removers, [&](size_t i) {
    if (unlink(listing.files[i].c_str()) != 0) removed = false;
  });
  bool ok = removed.load();
  for (const std::string& folder : listing.folders) {
    if (rmdir(folder.c_str()) != 0) ok = false;
  }
  return ok;
}

bool MakeTempFileName(std::string* path) {
  std::string folder = PrivateTempFolder::Instance().Path();
  static const char kCharacters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; !folder.empty() && attempt < api_limits::kTempNameAttempts; ++attempt) {
    unsigned char bytes[6];
    if (!sysbase::FillRandomBytes(bytes, sizeof bytes)) break;
    std::string candidate = folder + "/ut";
    for (unsigned char byte : bytes) candidate += kCharacters[byte % (sizeof kCharacters - 1)];
    struct stat info {};
    if (lstat(candidate.c_str(), &info) != 0) {
      *path = candidate;
      return true;
    }
  }
  path->clear();
  return false;
}

std::string GetExecutableDirectory() { return sysbase::ExecutableDirectory(); }

void GetOsVersion(int64_t* major, int64_t* minor, int64_t* patch) {
  sysbase::OsVersion version = sysbase::GetOsVersion();
  if (major) *major = version.major;
  if (minor) *minor = version.minor;
  if (patch) *patch = version.patch;
}
