#include "tests/pdf/watermark/settings/settings_xml_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "tests/support/oracle.h"

namespace settings_test {

std::string XmllintMessages(const std::string& document) {
  static std::atomic<int> counter{0};
  const std::string path = ::testing::TempDir() + "settings_" + std::to_string(::getpid()) + "_" +
                           std::to_string(counter++) + ".xml";
  {
    std::ofstream out(path, std::ios::binary);
    out << document;
  }
  vantrel::testing::ToolResult run =
      vantrel::testing::RunToolUncached({"sh", "-c", "xmllint --noout \"$0\" 2>&1", path});
  std::remove(path.c_str());
  if (run.exitCode != 0 && run.output.empty()) return "xmllint failed";
  return run.output;
}

}  // namespace settings_test
