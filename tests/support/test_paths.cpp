/*
 * Finds the test inputs and gives tests folders to write in. Source and build roots are fixed at
 * compile time by two macros, so paths do not depend on the working directory. Each folder made by
 * ScratchDir is entered in a process-wide registry, whose destructor deletes them all at exit.
 */
#include "tests/support/test_paths.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace vantrel::testing {

std::string CorpusPath(std::string_view name) {
  return std::string(VANTREL_SOURCE_DIR) + "/tests/corpus/" + std::string(name);
}

std::string SourcePath(std::string_view relative) {
  return std::string(VANTREL_SOURCE_DIR) + "/" + std::string(relative);
}

std::string BinaryDir() { return VANTREL_BINARY_DIR; }

std::vector<std::string> CorpusPdfNames() {
  std::vector<std::string> names;
  std::string dir = CorpusPath("");
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      // The match is case-sensitive, and the length test leaves out a file named just ".pdf".
      // Sorting follows because readdir promises no order.
      if (n.size() > 4 && n.compare(n.size() - 4, 4, ".pdf") == 0) names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Scratch folders made by this process; removed when it exits so that a test
// run leaves nothing behind. VANTREL_KEEP_SCRATCH keeps them for a look.
class ScratchRegistry {
 public:
  ~ScratchRegistry() {
    if (std::getenv("VANTREL_KEEP_SCRATCH")) return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    for (const std::string& dir : dirs_) std::filesystem::remove_all(dir, ignored);
  }

  void Add(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    dirs_.push_back(dir);
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> dirs_;
};

ScratchRegistry& Registry() {
  // Built on first use and destroyed on normal process exit; after an abort the folders stay.
  static ScratchRegistry registry;
  return registry;
}

}  // namespace

std::string ScratchDir() {
  std::string base = BinaryDir() + "/test-scratch";
  // The result is ignored because the folder usually exists already; if it could not be made,
  // mkdtemp fails below and reports it.
  mkdir(base.c_str(), 0700);
  std::string templ = base + "/XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    ADD_FAILURE() << "cannot make a scratch folder under " << base;
    // The test is marked failed but goes on in the shared base folder, which is not registered and
    // so not deleted at exit.
    return base;
  }
  Registry().Add(buf.data());
  return std::string(buf.data());
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

std::string FreshScratchFolder(const std::string& name) {
  const std::string folder = ScratchDir() + "/" + name;
  std::error_code ignored;
  // ScratchDir makes a new folder on each call, so old contents can only turn up here when it fell
  // back to the shared base.
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

bool IsEmptyFolder(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return false;
  return std::filesystem::directory_iterator(folder, error) == std::filesystem::directory_iterator();
}

}  // namespace vantrel::testing
