#pragma once

// Listings of a compound file in the line format of
// tests/support/office97_check.py ("storage HEXPATH", "stream HEXPATH SIZE
// MINI SHA256"), from the kit and from python3-olefile, for comparing the
// two.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "platform/pdf/security/sha2.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace cfbtest {

inline std::string Hex(const void* data, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t k = 0; k < size; ++k) {
    out.push_back(digits[p[k] >> 4]);
    out.push_back(digits[p[k] & 15]);
  }
  return out;
}

inline std::vector<uint8_t> ReadAll(cfb::CompoundStream& stream) {
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
  stream.Seek(0);
  if (!bytes.empty()) stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

inline void ListStorage(cfb::CompoundFile& file, const std::string& path, std::vector<std::string>* lines) {
  for (const std::string& name : file.Entries(path)) {
    const std::string child = path.empty() ? name : path + "/" + name;
    if (file.IsDirectory(child)) {
      lines->push_back("storage " + Hex(child.data(), child.size()));
      ListStorage(file, child, lines);
    } else {
      std::vector<uint8_t> bytes = ReadAll(*file.OpenStream(child, false));
      auto digest = PdfiumSha256(bytes.data(), bytes.size());
      const bool mini = !bytes.empty() && bytes.size() < 4096;
      lines->push_back("stream " + Hex(child.data(), child.size()) + " " + std::to_string(bytes.size()) + " " +
                       (mini ? "1 " : "0 ") + Hex(digest.data(), digest.size()));
    }
  }
}

// The kit's listing, sorted; empty when the file does not open.
inline std::vector<std::string> KitListing(const std::string& path) {
  std::vector<std::string> lines;
  auto file = cfb::CompoundFile::Open(path, false, false);
  if (!file) return lines;
  ListStorage(*file, "", &lines);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// olefile's listing under DEFECT_INCORRECT, sorted; a single "failed"
// line when olefile finds a defect.
inline std::vector<std::string> OlefileListing(const std::string& path) {
  auto result = vantrel::testing::RunToolUncached(
      {"sh", "-c", "/usr/bin/python3 \"$@\"", "sh", vantrel::testing::SourcePath("tests/support/office97_check.py"),
       "list", path});
  if (result.exitCode != 0) return {"failed"};
  std::vector<std::string> lines;
  std::istringstream in(result.output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace cfbtest
