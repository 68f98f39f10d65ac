#pragma once

// CStagedOutput: an output file or folder written under a temporary name
// beside its final path and renamed into place only when it is complete,
// so that a failed or cancelled write leaves nothing new behind and a file
// or folder already at the final path keeps its contents.

#include <memory>
#include <string>

class CStagedOutput {
 public:
  // A new empty file (the mode plain files get from the process's umask)
  // named "." + the final name + "." + six unique characters in the final
  // path's folder; null when the folder is missing or not writable.
  static std::unique_ptr<CStagedOutput> ForFile(const std::string& path);
  // A new empty folder named the same way beside `path`, whose missing
  // parent folders are made first; null when it cannot be made.
  static std::unique_ptr<CStagedOutput> ForFolder(const std::string& path);
  // For writers that pick what they write from the output's name or put
  // companion files beside it: a new empty folder named as above beside
  // `path`, and the staging path is the final name inside it. Commit moves
  // everything written into that folder to the final path's folder.
  static std::unique_ptr<CStagedOutput> ForNamedFile(const std::string& path);

  // Removes what was staged unless it was committed.
  ~CStagedOutput();
  CStagedOutput(const CStagedOutput&) = delete;
  CStagedOutput& operator=(const CStagedOutput&) = delete;

  // Where to write: the temporary file or folder.
  const std::string& StagingPath() const { return staging_; }
  const std::string& FinalPath() const { return final_; }

  // Puts the staged output in place. A file replaces the file at the final
  // path in one rename. A folder is renamed into place when nothing is
  // there; into an existing folder its entries are moved one by one
  // (files of the same name replaced, folders merged). False, with the
  // staged output removed, when the rename fails or a folder's entry
  // cannot be moved (entries moved before stay).
  bool Commit();
  // Removes the staged output; the final path is not touched.
  void Discard();

 private:
  CStagedOutput(std::string staging, std::string final, bool folder, std::string box = std::string())
      : staging_(std::move(staging)), final_(std::move(final)), box_(std::move(box)), folder_(folder) {}

  std::string staging_;
  std::string final_;
  std::string box_;  // the folder holding a named file's staging path, else empty
  bool folder_;
  bool done_ = false;
};
