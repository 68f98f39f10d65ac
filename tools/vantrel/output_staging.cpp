#include "tools/vantrel/output_staging.h"

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// The permissions a new file or folder of this process gets.
mode_t DefaultMode(bool folder) {
  mode_t mask = umask(0);
  umask(mask);
  return (folder ? 0777 : 0666) & ~mask;
}

}  // namespace

OutputStaging::~OutputStaging() { Discard(); }

bool OutputStaging::Prepare(const std::string& output, bool folder, std::string* error) {
  Discard();
  output_ = output;
  folder_ = folder;
  struct stat status {};
  if (folder && lstat(output.c_str(), &status) == 0) {
    *error = output + " already exists; images go into a new folder";
    return false;
  }
  size_t slash = output.rfind('/');
  std::string directory = slash == std::string::npos ? "." : output.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
  if (name.empty()) {
    *error = "the output needs a name";
    return false;
  }
  std::string pattern = directory + "/." + name + ".XXXXXX";
  if (folder) {
    if (!mkdtemp(pattern.data())) {
      *error = "cannot make a folder beside " + output + ": " + std::strerror(errno);
      return false;
    }
  } else {
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
      *error = "cannot make a file beside " + output + ": " + std::strerror(errno);
      return false;
    }
    close(fd);
  }
  staged_ = pattern;
  return true;
}

bool OutputStaging::Commit(std::string* error) {
  if (staged_.empty()) return false;
  chmod(staged_.c_str(), DefaultMode(folder_));
  if (rename(staged_.c_str(), output_.c_str()) != 0) {
    *error = "cannot rename the output to " + output_ + ": " + std::strerror(errno);
    return false;
  }
  staged_.clear();
  return true;
}

void OutputStaging::Discard() {
  if (staged_.empty()) return;
  if (folder_) {
    nftw(staged_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  } else {
    unlink(staged_.c_str());
  }
  staged_.clear();
}
