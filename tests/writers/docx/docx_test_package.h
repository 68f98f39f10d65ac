#pragma once

// Helpers of the package and writer tests: a holder handing a test stream
// to the writer, a saved package read back as files, and the checks every
// saved part must pass.

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "api/public/document_writer.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/support/wml_order_checker.h"
#include "tests/writers/docx/xml_test_text.h"
#include "tests/writers/ooxml/test_memory_stream.h"

namespace vantrel::testing {

// A wide string object over a text, as hosts pass paths and properties.
class TestWideString : public IPdfWideString {
 public:
  explicit TestWideString(std::wstring text) : text_(std::move(text)) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

class TestByteString : public IPdfByteString {
 public:
  explicit TestByteString(std::string text) : text_(std::move(text)) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  const char* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::string text_;
};

inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
inline std::string Narrow(const std::wstring& text) {
  return std::string(text.begin(), text.end());
}

inline std::string ReadText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

inline bool PathExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Writes the zip bytes to a scratch file named `name`; its path.
inline std::string WriteDocx(const std::vector<uint8_t>& bytes, const std::string& name) {
  std::string path = ScratchDir() + "/" + name;
  WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

// The entries of a saved package as `unzip -Z1` lists them.
inline std::vector<std::string> ZipEntries(const std::string& docx) {
  std::vector<std::string> names;
  std::string text = RunToolUncached({"unzip", "-Z1", docx}).output;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) names.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// One entry's text (names are matched literally, not as unzip patterns).
inline std::string ZipEntry(const std::string& docx, const std::string& name) {
  std::string folder = ScratchDir();
  RunToolUncached({"unzip", "-qo", docx, "-d", folder});
  return ReadText(folder + "/" + name);
}

// What is wrong with the structure of an XML part: a prefix that
// mc:Ignorable names without its declaration on the root, children out of
// the schema order. Empty when nothing is.
inline std::string StructureProblems(const std::string& text) {
  std::string problems;
  size_t root = text.find("?>");
  root = text.find('<', root == std::string::npos ? 0 : root);
  if (root == std::string::npos) return " no root element";
  std::string tag = text.substr(root, text.find('>', root) - root);
  size_t ignorable = tag.find("mc:Ignorable=\"");
  if (ignorable != std::string::npos) {
    ignorable += 14;
    std::string prefixes = tag.substr(ignorable, tag.find('"', ignorable) - ignorable);
    size_t at = 0;
    while (at < prefixes.size()) {
      size_t end = prefixes.find(' ', at);
      if (end == std::string::npos) end = prefixes.size();
      std::string prefix = prefixes.substr(at, end - at);
      if (tag.find(" xmlns:" + prefix + "=") == std::string::npos) {
        problems += " undeclared ignorable prefix " + prefix;
      }
      at = end + 1;
    }
  }
  for (const std::string& p : CheckWmlOrder(text)) problems += " " + p;
  return problems;
}

// What is wrong with one saved XML part: not well-formed, or the problems
// above. Empty when nothing is.
inline std::string PartProblems(const std::string& name, const std::string& text) {
  if (text.empty()) return name + ": empty";
  std::string problems = XmllintProblems(text) + StructureProblems(text);
  return problems.empty() ? problems : name + ":" + problems;
}

// Every XML part of a saved docx with its problems, one line each; empty
// when all parts pass. The package is unpacked once and the parts are
// checked where they lie.
inline std::string DocxPackageProblems(const std::string& docx) {
  const std::string folder = ScratchDir();
  std::string problems;
  if (RunToolUncached({"unzip", "-qo", docx, "-d", folder}).exitCode != 0) problems += "unzip failed\n";
  for (const std::string& entry : ZipEntries(docx)) {
    if (!entry.ends_with(".xml") && !entry.ends_with(".rels")) continue;
    const std::string path = folder + "/" + entry;
    const std::string text = ReadText(path);
    auto lint = RunToolUncached({"sh", "-c", "xmllint --noout \"$1\" 2>&1", "sh", path});
    std::string p = text.empty() ? " empty" : StructureProblems(text);
    if (lint.exitCode != 0) p = " xmllint: " + lint.output + p;
    if (!p.empty()) problems += entry + ":" + p + "\n";
  }
  RunToolUncached({"rm", "-rf", folder});
  return problems;
}

}  // namespace vantrel::testing
