/*
 * Gives an output its final name only after all of its content has been written elsewhere. The
 * static checks keep no state and can run before any work; an object is then driven through
 * Prepare, writing to Path(), and Commit or Discard. staged_ is the state that counts: it is set
 * by a successful Prepare and cleared by a successful Commit or by Discard, and SignalWatch knows
 * the path for the same span. Since the destructor calls Discard, a caller that returns early
 * leaves no temporary behind. replacing_ and replacedMode_ carry what Prepare saw of the old file
 * over to Commit.
 */
#include "tools/vantrel/output_staging.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/vantrel/host_options.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/remove_path.h"
#include "tools/vantrel/signal_watch.h"

namespace {

// The permissions a new file or folder of this process gets.
mode_t DefaultMode(bool folder) {
  // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a file
  // gets 0644 and a folder 0755.
  mode_t mask = umask(0);
  umask(mask);
  return (folder ? 0777 : 0666) & ~mask;
}

// The folder `path` lies in ("." for a bare name).
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A slash at position 0 is kept, so "/a.pdf" lies in "/" and not in an empty name; "out/a.pdf"
  // gives "out".
  return path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

OutputStaging::~OutputStaging() { Discard(); }

int OutputStaging::CheckTargetStatus(const std::string& output, const std::string& input, bool folder, bool force,
                                     const std::string& formatName, std::string* error) {
  switch (CheckTarget(output, input, folder, force, formatName, error)) {
    case Check::kFine: break;
    case Check::kRefused: return Fail(*error);
    case Check::kUsage: return Usage(*error);
  }
  return 0;
}

OutputStaging::Check OutputStaging::CheckTarget(const std::string& output, const std::string& input, bool folder,
                                                bool force, const std::string& formatName, std::string* error) {
  struct stat target {};
  struct stat source {};
  bool exists = stat(output.c_str(), &target) == 0;
  if (exists && stat(input.c_str(), &source) == 0 && target.st_dev == source.st_dev &&
      target.st_ino == source.st_ino) {
    *error = output + " is the input file itself; give the output another name";
    return Check::kUsage;
  }
  struct stat link {};
  // lstat also sees a link that points nowhere, which stat above reports as missing.
  if (folder && lstat(output.c_str(), &link) == 0) {
    *error = output + " already exists: " + formatName + " output goes into a new folder; give a name that does not exist yet";
    return Check::kRefused;
  }
  if (output.empty() || output.back() == '/') {
    *error = "the output needs a file name, not " + (output.empty() ? std::string("an empty one") : output);
    return Check::kRefused;
  }
  if (exists && S_ISDIR(target.st_mode)) {
    *error = output + " is a folder; give a file name for the " + formatName + " output";
    return Check::kRefused;
  }
  // The mode bits are tested besides access(), because access() grants root writing even where no
  // write bit is set.
  if (exists && !force && !CommonOptions().force && ((target.st_mode & 0222) == 0 || access(output.c_str(), W_OK) != 0)) {
    *error = output + " is read-only; it is replaced only with --force";
    return Check::kRefused;
  }
  std::string directory = FolderOf(output);
  struct stat place {};
  if (stat(directory.c_str(), &place) != 0 || !S_ISDIR(place.st_mode)) {
    *error = "cannot write " + output + ": the folder " + directory + " does not exist";
    return Check::kRefused;
  }
  // Making and renaming an entry needs both write and search permission on the folder, whatever
  // the mode of the file itself.
  if (access(directory.c_str(), W_OK | X_OK) != 0) {
    *error = "cannot write " + output + ": the folder " + directory + " takes no new files (" + std::strerror(errno) + ")";
    return Check::kRefused;
  }
  return Check::kFine;
}

OutputStaging::Check OutputStaging::CheckNotAnInput(const std::string& output, const std::vector<std::string>& inputs,
                                                     std::string* error) {
  struct stat target {};
  // An output that does not exist yet cannot be one of the inputs.
  if (stat(output.c_str(), &target) != 0) return Check::kFine;
  for (const std::string& input : inputs) {
    struct stat source {};
    if (stat(input.c_str(), &source) == 0 && target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
      *error = output + " is the same file as the input " + input + "; give the output another name";
      return Check::kUsage;
    }
  }
  return Check::kFine;
}

bool OutputStaging::Prepare(const std::string& output, bool folder, std::string* error) {
  // An object used again drops what an earlier Prepare left staged.
  Discard();
  output_ = output;
  folder_ = folder;
  struct stat status {};
  if (folder && lstat(output.c_str(), &status) == 0) {
    *error = output + " already exists; the output goes into a new folder";
    return false;
  }
  // Only a regular file hands on its mode: 0100640 & 07777 keeps 0640. Otherwise Commit uses the
  // default mode.
  replacing_ = !folder && stat(output.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  replacedMode_ = replacing_ ? (status.st_mode & 07777) : 0;
  std::string directory = FolderOf(output);
  size_t slash = output.rfind('/');
  std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
  if (name.empty()) {
    *error = "the output needs a name";
    return false;
  }
  // The temporary lies in the output's own folder because rename() cannot cross file systems.
  // "out/a.pdf" gives the pattern "out/.a.pdf.XXXXXX", whose X's are filled in below.
  std::string pattern = directory + "/." + name + ".XXXXXX";
  {
    // Made and remembered in one step, so that a signal never leaves it.
    auto hold = SignalWatch::Hold();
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
      // Just the reserved name is needed; the writer opens the path itself.
      close(fd);
    }
    staged_ = pattern;
    SignalWatch::Remember(staged_);
  }
  return true;
}

bool OutputStaging::Commit(std::string* error) {
  if (staged_.empty()) return false;
  // mkstemp makes files with 0600 and mkdtemp folders with 0700, so without this the output would
  // stay closed to everyone but its owner.
  chmod(staged_.c_str(), replacing_ ? static_cast<mode_t>(replacedMode_) : DefaultMode(folder_));
  // A file that replaces another is on the disk before the rename, so that
  // the old bytes give way only to the whole new file.
  if (replacing_ && !folder_) {
    const int fd = open(staged_.c_str(), O_RDONLY | O_CLOEXEC);
    // EINVAL means that this kind of file cannot be synced, which is no write failure.
    const bool synced = fd >= 0 && (fsync(fd) == 0 || errno == EINVAL);
    // Taken before close(), which may change errno.
    const int syncError = errno;
    if (fd >= 0) close(fd);
    if (!synced) {
      *error = "cannot write " + output_ + ": " + std::strerror(syncError);
      return false;
    }
  }
  // The rename and the forgetting belong together under the hold: once renamed, the temporary path
  // no longer names this output. If the rename fails, staged_ stays set and the destructor cleans
  // up.
  auto hold = SignalWatch::Hold();
  if (rename(staged_.c_str(), output_.c_str()) != 0) {
    *error = "cannot rename the output to " + output_ + ": " + std::strerror(errno);
    return false;
  }
  SignalWatch::Forget(staged_);
  staged_.clear();
  return true;
}

void OutputStaging::Discard() {
  if (staged_.empty()) return;
  RemovePath(staged_);
  SignalWatch::Forget(staged_);
  staged_.clear();
}
