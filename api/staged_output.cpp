#include "api/staged_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "api/file_utils.h"

namespace {

// The process's umask, read without changing it; 022 when unknown.
mode_t CurrentUmask() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 022;
  char line[128];
  mode_t mask = 022;
  while (std::fgets(line, sizeof line, status)) {
    unsigned value = 0;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value & 0777);
      break;
    }
  }
  std::fclose(status);
  return mask;
}

// "folder/.name.XXXXXX" for a final path; empty when the path has no name.
std::string StagingPattern(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  size_t slash = trimmed.rfind('/');
  std::string folder = slash == std::string::npos ? "." : trimmed.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "";
  return folder + (folder.back() == '/' ? "." : "/.") + name + ".XXXXXX";
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folders above `path` that are missing.
bool MakeParents(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string parent = path.substr(0, slash);
    if (!IsFolder(parent) && !CreateDirectories(parent)) return false;
  }
  return true;
}

// Moves the entries of folder `from` into folder `to`, merging folders.
bool MergeInto(const std::string& from, const std::string& to) {
  DIR* listing = opendir(from.c_str());
  if (!listing) return false;
  std::vector<std::string> names;
  while (dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
  }
  closedir(listing);
  bool ok = true;
  for (const std::string& name : names) {
    std::string source = from + "/" + name, target = to + "/" + name;
    if (IsFolder(source) && IsFolder(target)) {
      ok = MergeInto(source, target) && ok;
    } else if (std::rename(source.c_str(), target.c_str()) != 0) {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

std::unique_ptr<CStagedOutput> CStagedOutput::ForFile(const std::string& path) {
  std::string staging = StagingPattern(path);
  if (staging.empty() || IsFolder(path)) return nullptr;
  int fd = mkstemp(staging.data());
  if (fd < 0) return nullptr;
  fchmod(fd, 0666 & ~CurrentUmask());
  close(fd);
  return std::unique_ptr<CStagedOutput>(new CStagedOutput(staging, path, false));
}

std::unique_ptr<CStagedOutput> CStagedOutput::ForFolder(const std::string& path) {
  std::string staging = StagingPattern(path);
  if (staging.empty() || !MakeParents(staging) || !mkdtemp(staging.data())) return nullptr;
  chmod(staging.c_str(), 0777 & ~CurrentUmask());
  return std::unique_ptr<CStagedOutput>(new CStagedOutput(staging, path, true));
}

std::unique_ptr<CStagedOutput> CStagedOutput::ForNamedFile(const std::string& path) {
  std::string box = StagingPattern(path);
  if (box.empty() || IsFolder(path) || !mkdtemp(box.data())) return nullptr;
  chmod(box.c_str(), 0777 & ~CurrentUmask());
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  std::string name = trimmed.substr(trimmed.rfind('/') == std::string::npos ? 0 : trimmed.rfind('/') + 1);
  return std::unique_ptr<CStagedOutput>(new CStagedOutput(box + "/" + name, path, false, box));
}

CStagedOutput::~CStagedOutput() { Discard(); }

bool CStagedOutput::Commit() {
  if (done_) return false;
  bool ok;
  if (!box_.empty()) {
    ok = MergeInto(box_, box_.substr(0, box_.rfind('/')));
  } else if (folder_ && IsFolder(final_)) {
    ok = MergeInto(staging_, final_);
  } else {
    ok = std::rename(staging_.c_str(), final_.c_str()) == 0;
    done_ = ok;
  }
  Discard();
  return ok;
}

void CStagedOutput::Discard() {
  if (done_) return;
  done_ = true;
  if (!box_.empty()) {
    RemoveDirectoryTree(box_.c_str(), box_.size());
  } else if (folder_) {
    RemoveDirectoryTree(staging_.c_str(), staging_.size());
  } else {
    unlink(staging_.c_str());
  }
}
