#pragma once

// CompoundFile: a compound file ([MS-CFB]) held in memory. Opening reads
// and checks the whole file; Flush and DeleteByName write the whole file
// again through FileImageWriter (a temporary name, then a rename). Paths
// are UTF-8 with "/" between components; empty components are skipped, so
// "" and "/" name the root and "a" names the root's child "a".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cfb/file_image_reader.h"

namespace cfb {

class CompoundStream;
struct DirectoryEntry;

class CompoundFile : public std::enable_shared_from_this<CompoundFile> {
 public:
  enum class OpenStatus {
    kOk,
    kCannotOpen,       // missing, unreadable or not a regular file
    kNotCompoundFile,  // no compound-file signature
    kDamaged,          // the file's tables do not hold together
    kTooLarge,         // over kMaxFileBytes
    kCannotWrite,      // the new empty file could not be written
  };

  // Opens the file at `path`. With `create` a new, empty compound file is
  // written there first, replacing what was at the path. Without
  // `writable`, streams refuse writes and nothing is ever written back.
  // Null, with *status set when given, when the file cannot be opened.
  static std::shared_ptr<CompoundFile> Open(const std::string& path, bool writable, bool create,
                                            OpenStatus* status = nullptr);

  bool IsWritable() const { return writable_; }
  const std::string& path() const { return path_; }

  // Whether the path names an entry; the root always exists.
  bool Exists(std::string_view path) const;
  // Whether the path names a storage (the root is one).
  bool IsDirectory(std::string_view path) const;
  // The bare names of a storage's children, in directory order; empty when
  // the path names no storage.
  std::vector<std::string> Entries(std::string_view folder) const;
  // The full paths ("/a/b") of every stream below a storage, at all levels.
  std::vector<std::string> AllStreams(std::string_view folder) const;
  // Deletes a stream, or a storage with everything in it, and writes the
  // file. False without write access, for the root, for a path that names
  // nothing, or when the file cannot be written.
  bool DeleteByName(std::string_view path);
  // The stream at `path`. With `create`, a missing stream is made (with any
  // missing storages on the way) and an existing one is emptied; this needs
  // write access and new names of 1 to 31 units without '/', '\\', ':' or
  // '!'. Null when the path names a storage or nothing can be given.
  std::shared_ptr<CompoundStream> OpenStream(std::string_view path, bool create);
  // Writes the whole file when anything changed since it was last written.
  // True when nothing needed writing; false without write access when
  // something changed, or when writing fails.
  bool Flush();

  // Called by streams when their bytes change.
  void MarkModified() { modified_ = true; }

 private:
  struct PrivateTag {};

 public:
  // Made by Open only.
  CompoundFile(PrivateTag, std::string path, bool writable, std::shared_ptr<DirectoryEntry> root);

 private:
  // The entry of a path and, when it is not the root, its parent storage.
  DirectoryEntry* Find(std::string_view path, DirectoryEntry** parent) const;

  std::string path_;
  bool writable_;
  bool modified_ = false;
  std::shared_ptr<DirectoryEntry> root_;
};

}  // namespace cfb
