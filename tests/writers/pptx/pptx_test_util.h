#pragma once

// Helpers of the presentation writer tests: saved parts read back and
// queried by element paths, the package check of check_pptx.py, and a
// writer opened on a scratch folder whose presentation is saved into a
// file.

#include <rapidxml/rapidxml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "tests/writers/ooxml/test_memory_stream.h"
#include "writers/ooxml/xml_document.h"

class CPptxWriter;

namespace pptx_test {

// A parsed XML text whose nodes are queried by paths of element names
// ("p:presentation/p:sldIdLst/p:sldId"; "*" stands for any element).
class ParsedXml {
 public:
  explicit ParsedXml(const std::string& text);
  bool Ok() const { return ok_; }
  // Every element at the end of `path`, from the document.
  std::vector<const XmlNodeRecord*> All(const std::string& path) const;
  // The first one; null when there is none.
  const XmlNodeRecord* First(const std::string& path) const;
  // Every element at the end of `path` below `from`.
  static std::vector<const XmlNodeRecord*> Below(const XmlNodeRecord* from, const std::string& path);

 private:
  std::vector<char> text_;
  rapidxml::xml_document<char> document_;
  bool ok_ = false;
};

// The attribute's value; empty when the node or the attribute is missing.
std::string Attr(const XmlNodeRecord* node, const std::string& name);
// The node's text value.
std::string Value(const XmlNodeRecord* node);
// The names of its element children and of its attributes, in order.
std::vector<std::string> ChildNames(const XmlNodeRecord* node);
std::vector<std::string> AttributeNames(const XmlNodeRecord* node);

// What check_pptx.py finds wrong with the package file; empty when nothing.
std::string PackageProblems(const std::string& pptx);
// xmllint --noout over every XML part of the unpacked package in `folder`;
// empty when all pass.
std::string LintFolder(const std::string& folder);
// Unpacks the package into a new scratch folder (unzip -t must pass
// first); the folder, or empty with a test failure.
std::string Unpack(const std::string& pptx);

// A writer opened on a scratch folder, with a memory stream it saves into.
struct OpenedWriter {
  CPptxWriter* writer = nullptr;
  vantrel::testing::TestMemoryStream stream;
  // The saved package's file.
  std::string output;
  ~OpenedWriter();
  // Save, then the stream's bytes written to `output`; the result of Save.
  bool Save();
};
std::unique_ptr<OpenedWriter> OpenWriter(const std::string& name);

}  // namespace pptx_test
