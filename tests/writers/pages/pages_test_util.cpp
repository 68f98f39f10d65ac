/*
 * Opens a Pages writer on a memory stream, saves the result as a file in the scratch folder and
 * checks that package with outside tools. OpenWriter must succeed before Save is called, and
 * PackageProblems reads the file that Save wrote.
 */
#include "tests/writers/pages/pages_test_util.h"

using namespace vantrel::testing;

namespace pages_test {

// The members are destroyed after this body, so the stream and its holder are still alive while
// the writer is released.
OpenedWriter::~OpenedWriter() {
  if (writer) writer->Release();
}

bool OpenedWriter::Save() {
  if (!writer->Save(nullptr)) return false;
  return WriteFileBytes(output, stream.bytes.data(), stream.bytes.size());
}

std::unique_ptr<OpenedWriter> OpenWriter(const std::string& name, const std::string& folder) {
  auto opened = std::make_unique<OpenedWriter>();
  opened->writer = static_cast<pages::CPagesWriter*>(pages::NewPagesWriter());
  opened->output = ScratchDir() + "/" + name;
  std::string where = folder;
  if (where.empty()) {
    where = ScratchDir() + "/" + name + ".folder";
    // Removing the folder first keeps files of an earlier run out of this one.
    RunToolUncached({"rm", "-rf", where});
    RunToolUncached({"mkdir", "-p", where});
  }
  TestWideString path(Wide(where));
  if (!opened->writer->Open(&path)) return nullptr;
  opened->holder = std::make_unique<TestStreamHolder>(&opened->stream);
  if (!opened->writer->SetOutputStream(opened->holder.get())) return nullptr;
  return opened;
}

std::string PackageProblems(const std::string& package, const std::string& pdf, int pages) {
  std::string problems;
  ToolResult test = RunToolUncached({"unzip", "-tq", package});
  if (test.exitCode != 0) problems += "unzip -t: " + test.output + "\n";
  std::string folder = ScratchDir() + "/unzipped";
  // Without this, an index.xml left by the previous package could be linted in place of a missing
  // one.
  RunToolUncached({"rm", "-rf", folder});
  RunToolUncached({"unzip", "-qo", package, "-d", folder});
  ToolResult lint = RunToolUncached({"xmllint", "--noout", folder + "/index.xml"});
  if (lint.exitCode != 0) problems += "xmllint: " + lint.output + "\n";
  // The second "sh" fills $0, so "$@" starts at the script path.
  std::vector<std::string> argv = {"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh",
                                    SourcePath("tests/support/pages_check.py"), package, pdf};
  if (pages >= 0) argv.push_back(std::to_string(pages));
  ToolResult check = RunToolUncached(argv);
  if (check.exitCode != 0) problems += "pages_check: " + check.output;
  return problems;
}

size_t Count(const std::string& text, const std::string& needle) {
  size_t count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

}  // namespace pages_test
