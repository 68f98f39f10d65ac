/*
 * Saves a document to a temporary file, has xmllint check it against the schema and returns the
 * messages, with the exit code deciding what counts as valid.
 */
#include "tests/pdf/watermark/settings/settings_xml_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace settings_test {

std::string XmllintMessages(const std::string& document) {
  static const std::string kSchema =
      vantrel::testing::SourcePath("tests/pdf/watermark/settings/settings.xsd");
  static std::atomic<int> counter{0};
  // The process id and the counter keep parallel runs and repeated calls from sharing a file.
  const std::string path = ::testing::TempDir() + "settings_" + std::to_string(::getpid()) + "_" +
                           std::to_string(counter++) + ".xml";
  {
    // The inner block closes the stream, so the file is complete before xmllint opens it.
    std::ofstream out(path, std::ios::binary);
    out << document;
  }
  vantrel::testing::ToolResult run =
      vantrel::testing::RunToolUncached({"sh", "-c", "xmllint --noout --schema \"$1\" \"$0\" 2>&1",
                                         path, kSchema});
  std::remove(path.c_str());
  if (run.exitCode == 0) return "";
  return run.output.empty() ? "xmllint failed" : run.output;
}

}  // namespace settings_test
