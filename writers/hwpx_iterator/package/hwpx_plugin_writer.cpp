/*
 * Gives each package a private work folder and takes it away again. Open creates the folder and
 * prepares it, WritePage works only while it exists, and Close saves before removing it.
 * ownFolder_ is the one record of what may be deleted: while it is empty, pages are refused and
 * removal does nothing.
 */
#include "writers/hwpx_iterator/package/hwpx_plugin_writer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"

namespace hwpx_iterator {

namespace {

// Deepest folder the removal enters; the package itself is three deep.
constexpr int kMaxRemovalDepth = 64;

// Deletes depth first: subfolders, then files, then the folder itself, because rmdir takes only
// empty folders. A failure below the top is reported as -1, whatever its own code was.
int32_t RemoveTreeAt(const std::string& path, int depth) {
  if (depth > kMaxRemovalDepth) return -1;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return -3;
  std::vector<std::string> folders;
  std::vector<std::string> files;
  // Names are collected and the handle closed before anything is deleted, so the recursion holds
  // no open directories and the listing does not change while it is read.
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string full = path + "/" + name;
      struct stat child {};
      // lstat describes a link itself, so a link to a folder lands among the files and is
      // unlinked.
      if (lstat(full.c_str(), &child) == 0 && S_ISDIR(child.st_mode))
        folders.push_back(full);
      else
        files.push_back(full);
    }
    closedir(dir);
  }
  for (const std::string& folder : folders)
    if (RemoveTreeAt(folder, depth + 1) != 0) return -1;
  for (const std::string& file : files)
    if (unlink(file.c_str()) != 0) return -2;
  return rmdir(path.c_str()) == 0 ? 0 : -3;
}

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

}  // namespace

int32_t RemoveHwpxFolderTree(const std::string& path) {
  if (path.empty()) return -4;
  std::string root = path;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return RemoveTreeAt(root, 0);
}

CHwpxPluginWriter::CHwpxPluginWriter(HwpxPackagePaths* paths, const uint32_t* modeFlags)
    : package_(std::make_unique<CHwpxPluginPackage>(paths, modeFlags)), paths_(paths) {}

CHwpxPluginWriter::~CHwpxPluginWriter() { RemoveWorkFolder(); }

int32_t CHwpxPluginWriter::Open(const std::wstring& path) {
  if (path.empty() || !paths_) return -1;
  package_->SetOutputPath(path);
  if (ownFolder_.empty() && !MakeWorkFolder()) return -1;
  return package_->Prepare() ? 1 : -1;
}

bool CHwpxPluginWriter::MakeWorkFolder() {
  // The folder the plug-in was given is a parent only: the package gets a
  // fresh folder of its own inside it, so nothing of the caller's is zipped
  // or removed.
  std::string parent = Utf8(paths_->workFolder);
  paths_->workFolder.clear();
  std::string folder;
  if (!parent.empty()) {
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    // A parent of "/data/" gives "/data/hwpx_XXXXXX", and "/" gives "/hwpx_XXXXXX" without a
    // doubled slash. mkdtemp replaces the X letters in place, so the pattern then holds the real
    // name.
    std::string pattern = (parent == "/" ? std::string() : parent) + "/hwpx_XXXXXX";
    if (mkdtemp(pattern.data())) folder = pattern;
  } else {
    CreateTempDirectory(&folder);
  }
  if (folder.empty()) return false;
  std::wstring wide;
  Utf8ToWide(folder.data(), folder.size(), &wide);
  if (wide.empty()) {
    RemoveHwpxFolderTree(folder);
    return false;
  }
  ownFolder_ = folder;
  paths_->workFolder = wide;
  return true;
}

int32_t CHwpxPluginWriter::WritePage(uint32_t index, const CIteratorPage& page) {
  if (ownFolder_.empty()) return -1;
  return package_->WritePage(index, page) ? 1 : -1;
}

int32_t CHwpxPluginWriter::Close() {
  const bool saved = !ownFolder_.empty() && package_->Save();
  // Removal runs whether or not the save worked.
  const int32_t removed = RemoveWorkFolder();
  return saved ? removed : -1;
}

int32_t CHwpxPluginWriter::RemoveWorkFolder() {
  if (ownFolder_.empty()) return -4;
  int32_t result = RemoveHwpxFolderTree(ownFolder_);
  // Forgotten even when removal failed, so the destructor does not try again after Close.
  ownFolder_.clear();
  return result;
}

}  // namespace hwpx_iterator
