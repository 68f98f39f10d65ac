#include "tests/convert/package_parts.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace convert_test {
namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Parts PackageParts(const std::string& path) {
  Parts parts;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
      if (entry.is_regular_file())
        parts[std::filesystem::relative(entry.path(), path).string()] = ReadWholeFile(entry.path().string());
    }
    return parts;
  }
  unzFile zip = unzOpen(path.c_str());
  if (!zip) {
    parts[""] = ReadWholeFile(path);
    return parts;
  }
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    char name[1024];
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) break;
    std::string data(info.uncompressed_size, '\0');
    if (unzOpenCurrentFile(zip) == UNZ_OK) {
      int read = data.empty() ? 0 : unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
      if (read >= 0) data.resize(static_cast<size_t>(read));
      unzCloseCurrentFile(zip);
    }
    parts[name] = data;
  }
  unzClose(zip);
  return parts;
}

void ExpectSameParts(const Parts& expected, const Parts& actual, const std::string& what) {
  ASSERT_FALSE(expected.empty()) << what;
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (const auto& [name, data] : expected) {
    auto found = actual.find(name);
    ASSERT_NE(found, actual.end()) << what << ": " << name;
    EXPECT_TRUE(found->second == data) << what << ": " << name << " differs";
  }
}

ScopedThreadCount::ScopedThreadCount(const char* count) {
  const char* previous = std::getenv("VANTREL_THREADS");
  if (previous) saved_ = previous;
  Set(count);
}

ScopedThreadCount::~ScopedThreadCount() {
  if (saved_) {
    setenv("VANTREL_THREADS", saved_->c_str(), 1);
  } else {
    unsetenv("VANTREL_THREADS");
  }
}

void ScopedThreadCount::Set(const char* count) { setenv("VANTREL_THREADS", count, 1); }

}  // namespace convert_test
