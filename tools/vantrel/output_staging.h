#pragma once

// Where a conversion writes before it is known to have succeeded: a fresh
// file (or folder, for folder outputs) under a temporary name beside the
// output, renamed onto the output only after the conversion succeeded and
// removed otherwise, so that a failed or cancelled conversion leaves
// nothing under the output's name. A file that is replaced keeps its
// permissions.

#include <string>
#include <vector>

class OutputStaging {
 public:
  // The answer of CheckTarget.
  enum class Check {
    kFine,
    kRefused,  // the output cannot or may not be written
    kUsage,    // the output is the input
  };

  OutputStaging() = default;
  // Removes what is still staged.
  ~OutputStaging();
  OutputStaging(const OutputStaging&) = delete;
  OutputStaging& operator=(const OutputStaging&) = delete;

  // Checks before anything is converted that `output` may be written: it is
  // not `input` (the same file, by device and inode, also through links), a
  // folder output does not exist yet, a file output is no folder and is
  // replaced when read-only only with `force`, and its folder exists and
  // takes new files. *error names the problem.
  static Check CheckTarget(const std::string& output, const std::string& input, bool folder, bool force,
                           const std::string& formatName, std::string* error);
  // CheckTarget for a command: 0 when the output may be written, else the
  // command's exit status after *error is said (a failure for an output
  // that is refused, a usage error for the input given as the output).
  static int CheckTargetStatus(const std::string& output, const std::string& input, bool folder, bool force,
                               const std::string& formatName, std::string* error);

  // Checks that `output` is none of `inputs` (the further files a command
  // reads besides its first input: the same file by device and inode, also
  // through links); kUsage with *error naming the input, else kFine. No
  // --force lets such an output through: the input would be gone before
  // it is read.
  static Check CheckNotAnInput(const std::string& output, const std::vector<std::string>& inputs,
                               std::string* error);

  // Makes the temporary file or folder beside `output` (remembered for
  // removal by SignalWatch). A folder output must not exist yet. False with
  // *error set on failure.
  bool Prepare(const std::string& output, bool folder, std::string* error);
  // The temporary path the library writes to.
  const std::string& Path() const { return staged_; }
  // Renames the staged output onto the output, a file that replaces
  // another first flushed to the disk; false with *error set.
  bool Commit(std::string* error);
  // Removes the staged output (a folder with everything in it).
  void Discard();

 private:
  std::string output_;
  std::string staged_;
  bool folder_ = false;
  bool replacing_ = false;  // an existing file is replaced
  unsigned replacedMode_ = 0;
};
