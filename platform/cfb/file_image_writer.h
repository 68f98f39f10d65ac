#pragma once

// Writes an entry tree as a whole version-3 compound file (512-byte
// sectors, mini streams below 4096 bytes). The layout depends only on the
// tree: streams in directory order, then the mini stream, the mini
// allocation table, the directory, the allocation table and its extension
// sectors; every sibling tree is balanced and black; times are zero.

#include <string>

#include "platform/cfb/directory_entry.h"

namespace cfb {

class FileImageWriter {
 public:
  // Writes the file to `path` + ".tmp", created exclusively (an existing
  // file or link of that name fails the call), then renames it to `path`.
  // False, with nothing left behind, when the file would pass
  // kMaxFileBytes or any step fails.
  static bool Write(const DirectoryEntry& root, const std::string& path);
};

}  // namespace cfb
