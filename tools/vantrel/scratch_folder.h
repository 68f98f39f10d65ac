#pragma once

// The host's private temporary folder: made under TMPDIR (or /tmp) before
// the library is loaded and handed to the library as its TMPDIR, so that
// every temporary file of a run lives in it; removed with everything in it
// when the object ends, or by SignalWatch when a signal ends the program.

#include <string>

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Makes the folder and points TMPDIR at it; false with *error set.
  bool Make(std::string* error);
  // Removes the folder now (once); the object then holds no path.
  void Remove();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
