#pragma once

// What the conversion tests compare outputs by: every part of a package by
// its name, and the environment's thread count set for one test.

#include <map>
#include <optional>
#include <string>

namespace convert_test {

using Parts = std::map<std::string, std::string>;

// Every part of a zip package by name; a folder's files by their path in
// the folder; one entry "" with the whole file when it is neither.
Parts PackageParts(const std::string& path);

// Both hold the same parts with the same bytes (none may be empty).
void ExpectSameParts(const Parts& expected, const Parts& actual, const std::string& what);

// Sets VANTREL_THREADS while it lives and puts back what was there.
class ScopedThreadCount {
 public:
  explicit ScopedThreadCount(const char* count);
  ~ScopedThreadCount();
  ScopedThreadCount(const ScopedThreadCount&) = delete;
  ScopedThreadCount& operator=(const ScopedThreadCount&) = delete;
  void Set(const char* count);

 private:
  std::optional<std::string> saved_;
};

}  // namespace convert_test
