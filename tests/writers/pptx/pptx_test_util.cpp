/*
 * Parses XML parts into rapidxml trees that are queried by slash-separated element paths, runs
 * outside tools over saved packages, and opens writers that save to memory and then to a file. A
 * query splits its path and walks the tree one level per name; the nodes it returns belong to the
 * ParsedXml and must not outlive it. A test calls OpenWriter, adds pages, calls Save, and only
 * then hands the output file to Unpack or PackageProblems, since Save is what writes that file.
 */
#include "tests/writers/pptx/pptx_test_util.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/pptx/pptx_writer.h"

using namespace vantrel::testing;

namespace pptx_test {

namespace {

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream stream(path);
  std::string part;
  while (std::getline(stream, part, '/')) parts.push_back(part);
  return parts;
}

// Goes depth first, so matches come out in document order. With no names left the node itself is
// the match, so an empty path returns the starting node.
void Collect(const XmlNodeRecord* node, const std::vector<std::string>& names, size_t depth,
             std::vector<const XmlNodeRecord*>* out) {
  if (depth == names.size()) {
    out->push_back(node);
    return;
  }
  for (const XmlNodeRecord* child = node->first_node(); child; child = child->next_sibling()) {
    // Names are compared with their prefix as written, without resolving namespaces. The type test
    // keeps "*" from matching comments or the XML declaration.
    if (child->type() == rapidxml::node_element &&
        (names[depth] == "*" || std::string(child->name(), child->name_size()) == names[depth])) {
      Collect(child, names, depth + 1, out);
    }
  }
}

}  // namespace

ParsedXml::ParsedXml(const std::string& text) : text_(text.begin(), text.end()) {
  // rapidxml parses in place and needs a terminating zero. The tree then points into text_, so the
  // buffer must not change afterwards.
  text_.push_back('\0');
  try {
    document_.parse<rapidxml::parse_no_data_nodes>(text_.data());
    ok_ = true;
  } catch (...) {
    ok_ = false;
  }
}

std::vector<const XmlNodeRecord*> ParsedXml::All(const std::string& path) const {
  return Below(&document_, path);
}

const XmlNodeRecord* ParsedXml::First(const std::string& path) const {
  auto all = All(path);
  return all.empty() ? nullptr : all.front();
}

std::vector<const XmlNodeRecord*> ParsedXml::Below(const XmlNodeRecord* from, const std::string& path) {
  std::vector<const XmlNodeRecord*> out;
  // A null start gives an empty result, so the outcome of First can be passed on unchecked.
  if (from) Collect(from, Split(path), 0, &out);
  return out;
}

std::string Attr(const XmlNodeRecord* node, const std::string& name) {
  if (!node) return {};
  auto* attribute = node->first_attribute(name.c_str(), name.size());
  return attribute ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

std::string Value(const XmlNodeRecord* node) {
  return node ? std::string(node->value(), node->value_size()) : std::string();
}

std::vector<std::string> ChildNames(const XmlNodeRecord* node) {
  std::vector<std::string> names;
  if (!node) return names;
  for (auto* child = node->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element) names.emplace_back(child->name(), child->name_size());
  }
  return names;
}

std::vector<std::string> AttributeNames(const XmlNodeRecord* node) {
  std::vector<std::string> names;
  if (!node) return names;
  for (auto* a = node->first_attribute(); a; a = a->next_attribute()) names.emplace_back(a->name(), a->name_size());
  return names;
}

std::string PackageProblems(const std::string& pptx) {
  // The inline script drops its own first argument, so check_pptx.py sees its path as argv[0] and
  // the package as argv[1].
  ToolResult result = RunDebianPython(
      "import runpy, sys\nsys.argv = sys.argv[1:]\nrunpy.run_path(sys.argv[0], run_name='__main__')\n",
      {SourcePath("tests/writers/pptx/check_pptx.py"), pptx});
  if (result.exitCode != 0) return "check_pptx.py failed: " + result.output;
  return result.output;
}

std::string LintFolder(const std::string& folder) {
  // The folder travels as $1, not inside the command text, and xargs splits on newlines alone, so
  // spaces in paths do no harm.
  ToolResult result = RunToolUncached(
      {"sh", "-c", "find \"$1\" -name '*.xml' -o -name '*.rels' | sort | xargs -d '\\n' xmllint --noout 2>&1",
       "sh", folder});
  return result.output;
}

std::string Unpack(const std::string& pptx) {
  ToolResult tested = RunToolUncached({"unzip", "-tq", pptx});
  EXPECT_EQ(tested.exitCode, 0) << tested.output;
  if (tested.exitCode != 0) return {};
  std::string folder = ScratchDir();
  ToolResult unpacked = RunToolUncached({"unzip", "-qo", pptx, "-d", folder});
  EXPECT_EQ(unpacked.exitCode, 0);
  return folder;
}

OpenedWriter::~OpenedWriter() {
  // The body runs before the members are destroyed, so the stream still exists while the writer
  // lets go of it.
  if (writer) writer->Release();
}

bool OpenedWriter::Save() {
  bool saved = writer->Save(nullptr);
  WriteFileBytes(output, stream.bytes.data(), stream.bytes.size());
  return saved;
}

std::unique_ptr<OpenedWriter> OpenWriter(const std::string& name) {
  auto opened = std::make_unique<OpenedWriter>();
  opened->writer = static_cast<CPptxWriter*>(NewPptxWriter());
  opened->output = ScratchDir() + "/" + name;
  TestWideString folder(Wide(ScratchDir()));
  EXPECT_TRUE(opened->writer->Open(&folder));
  TestStreamHolder holder(&opened->stream);
  EXPECT_TRUE(opened->writer->SetOutputStream(&holder));
  return opened;
}

}  // namespace pptx_test
