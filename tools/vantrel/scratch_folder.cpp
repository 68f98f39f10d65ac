#include "tools/vantrel/scratch_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tools/vantrel/remove_path.h"
#include "tools/vantrel/signal_watch.h"

ScratchFolder::~ScratchFolder() { Remove(); }

void ScratchFolder::Remove() {
  if (path_.empty()) return;
  RemovePath(path_);
  SignalWatch::Forget(path_);
  path_.clear();
}

bool ScratchFolder::Make(std::string* error) {
  // The library's own rule: TMPDIR when it names an existing absolute
  // folder, else /tmp.
  std::string base = "/tmp";
  const char* tmpdir = getenv("TMPDIR");
  struct stat status {};
  if (tmpdir && tmpdir[0] == '/' && stat(tmpdir, &status) == 0 && S_ISDIR(status.st_mode)) base = tmpdir;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string pattern = (base == "/" ? std::string() : base) + "/vantrel.XXXXXX";
  // Made and remembered in one step, so that a signal never leaves it.
  auto hold = SignalWatch::Hold();
  if (!mkdtemp(pattern.data())) {
    *error = "cannot make a temporary folder in " + base + ": " + std::strerror(errno);
    return false;
  }
  path_ = pattern;
  SignalWatch::Remember(path_);
  setenv("TMPDIR", path_.c_str(), 1);
  return true;
}
