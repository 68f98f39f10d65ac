#pragma once

// The scratch folder of a fuzz target that reads or writes files: one per
// process, made on first use under TMPDIR (else /tmp) and removed at exit
// with everything written there.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

// The folder, named after `target` ("target.XXXXXX"); empty when it cannot
// be made. The first call's name holds for the process.
inline const std::string& ScratchFolder(const char* target) {
  static const std::string folder = [target] {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + target + ".XXXXXX";
    return std::string(mkdtemp(pattern.data()) ? pattern : "");
  }();
  static const bool cleanup = folder.empty() || std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }) == 0;
  (void)cleanup;
  return folder;
}

}  // namespace fuzz
