#pragma once

// Helpers of the section tests: an element as the section file prints
// it, without the line breaks and indentation between elements; a file's
// bytes; a temporary folder that goes with its contents.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "api/file_utils.h"
#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator::testing_support {

inline std::string PrintXml(const TiXmlNode* node) {
  FILE* file = std::tmpfile();
  node->Print(file, 0);
  std::string out;
  std::rewind(file);
  bool skipping = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c == '\n') {
      skipping = true;
    } else if (!(skipping && c == ' ')) {
      skipping = false;
      out.push_back(static_cast<char>(c));
    }
  }
  std::fclose(file);
  return out;
}

inline std::string Print(CHwpxNode& node) {
  std::unique_ptr<TiXmlNode> xml(node.ToXml());
  return xml ? PrintXml(xml.get()) : std::string();
}

inline size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempFolder {
 public:
  TempFolder() { EXPECT_TRUE(CreateTempDirectory(&path)); }
  ~TempFolder() { RemoveDirectoryTree(path.c_str(), path.size()); }
  std::string path;
};

}  // namespace hwpx_iterator::testing_support
