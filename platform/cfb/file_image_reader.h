#pragma once

// Reads a whole compound file (version 3 or 4) into an entry tree. Every
// table is checked before it is trusted: sector numbers against the file,
// chains against cycles and cross-links, stream sizes against their chains
// and the directory tree against loops, so a damaged file is refused in
// time and memory bounded by its size.

#include <memory>
#include <string>

#include "platform/cfb/directory_entry.h"

namespace cfb {

enum class ReadStatus {
  kOk,
  kCannotOpen,       // the path cannot be opened or is not a regular file
  kNotCompoundFile,  // no compound-file signature
  kDamaged,          // a table, chain or entry that does not hold together
  kTooLarge,         // over kMaxFileBytes
};

class FileImageReader {
 public:
  // Reads the file at `path`; on kOk *root holds the root storage.
  static ReadStatus Read(const std::string& path, std::shared_ptr<DirectoryEntry>* root);
};

}  // namespace cfb
