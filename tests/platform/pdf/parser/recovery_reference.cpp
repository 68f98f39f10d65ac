#include "tests/platform/pdf/parser/recovery_reference.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace recoverytest {

namespace {

// The number after `label` at the start of a line of a tool's report; 0
// when absent.
int NumberAfter(const std::string& text, const char* label) {
  const std::string lines = "\n" + text;
  const size_t at = lines.find(std::string("\n") + label);
  return at == std::string::npos ? 0 : std::atoi(lines.c_str() + at + 1 + std::strlen(label));
}

}  // namespace

std::string WriteMutant(const std::string& name, const std::string& bytes) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

int QpdfPages(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = {"qpdf", "--show-npages"};
  if (!password.empty()) argv.push_back("--password=" + password);
  argv.push_back(path);
  const vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  return result.exitCode == 0 || result.exitCode == 3 ? std::atoi(result.output.c_str()) : 0;
}

int PopplerPages(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = {"pdfinfo"};
  if (!password.empty()) argv.insert(argv.end(), {"-upw", password});
  argv.push_back(path);
  const vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  return result.exitCode == 0 ? NumberAfter(result.output, "Pages:") : 0;
}

int MutoolPages(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = {"mutool", "info"};
  if (!password.empty()) argv.insert(argv.end(), {"-p", password});
  argv.push_back(path);
  return NumberAfter(vantrel::testing::RunTool(argv).output, "Pages:");
}

}  // namespace recoverytest
