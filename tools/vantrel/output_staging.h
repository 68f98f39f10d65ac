#pragma once

// Where a conversion writes before it is known to have succeeded: a fresh
// file (or folder, for folder outputs) under a temporary name beside the
// output, renamed onto the output only after the conversion succeeded and
// removed otherwise, so that a failed or cancelled conversion leaves
// nothing under the output's name.

#include <string>

class OutputStaging {
 public:
  OutputStaging() = default;
  // Removes what is still staged.
  ~OutputStaging();
  OutputStaging(const OutputStaging&) = delete;
  OutputStaging& operator=(const OutputStaging&) = delete;

  // Makes the temporary file or folder beside `output`. A folder output
  // must not exist yet. False with *error set on failure.
  bool Prepare(const std::string& output, bool folder, std::string* error);
  // The temporary path the library writes to.
  const std::string& Path() const { return staged_; }
  // Renames the staged output onto the output; false with *error set.
  bool Commit(std::string* error);
  // Removes the staged output (a folder with everything in it).
  void Discard();

 private:
  std::string output_;
  std::string staged_;
  bool folder_ = false;
};
