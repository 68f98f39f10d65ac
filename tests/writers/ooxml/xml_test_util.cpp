/*
 * Turns XML nodes into strings that tests can compare, and hands text to xmllint through a
 * numbered scratch file to learn whether it is well-formed.
 */
#include "tests/writers/ooxml/xml_test_util.h"

#include <atomic>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "writers/ooxml/xml_printer.h"

namespace vantrel::testing {

std::string PrintToString(const XmlNodeRecord* node) {
  std::vector<char> buffer;
  AppendXmlNode(buffer, node);
  return std::string(buffer.begin(), buffer.end());
}

std::string PrintToLine(const XmlNodeRecord* node) {
  std::string line;
  for (char c : PrintToString(node)) {
    if (c != '\t' && c != '\n') line.push_back(c);
  }
  return line;
}

XmllintResult CheckWellFormed(const std::string& text, const std::string& fileName) {
  static std::atomic<int> counter{0};
  std::string path = ScratchDir() + "/" + std::to_string(counter++) + "_" + fileName;
  XmllintResult result;
  // A failed write returns the default exit code -1, so a test that expects 0 fails.
  if (!WriteFileBytes(path, text.data(), text.size())) return result;
  // The path is passed as $0, so the shell does not split it, and 2>&1 brings xmllint's messages
  // into the output.
  ToolResult run = RunToolUncached({"sh", "-c", "xmllint --noout \"$0\" 2>&1", path});
  result.exitCode = run.exitCode;
  result.messages = run.output;
  return result;
}

std::string AllByteValues() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

}  // namespace vantrel::testing
