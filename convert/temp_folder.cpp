/*
 * Ties a folder on disk to the lifetime of a shared object. An empty path stands for a folder that
 * could not be made, and both the destructor and Exists check for it before touching the disk.
 */
#include "convert/temp_folder.h"

#include <sys/stat.h>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "api/worker_threads.h"

namespace {

std::string Utf8(const std::wstring& path) {
  std::string out;
  WideToUtf8(path.data(), path.size(), &out);
  return out;
}

}  // namespace

CTempFolder::~CTempFolder() {
  if (path_.empty()) return;
  std::string path = Utf8(path_);
  if (!path.empty()) RemoveDirectoryTreeOn(path.c_str(), path.size(), WorkerThreadCount());
}

bool CTempFolder::Exists() const {
  if (path_.empty()) return false;
  struct stat status {};
  std::string path = Utf8(path_);
  return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::shared_ptr<CTempFolder> MakeWorkFolder() {
  std::string path;
  std::wstring wide;
  if (CreateTempDirectory(&path)) {
    Utf8ToWide(path.data(), path.size(), &wide);
    // Without a wide path no holder could delete the directory later, so it goes now.
    if (wide.empty()) RemoveDirectoryTree(path.c_str(), path.size());
  }
  return std::make_shared<CTempFolder>(std::move(wide));
}
