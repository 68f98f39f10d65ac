/*
 * Runs the font-making script with the output path first and the caller's arguments after it, and
 * hands back that path.
 */
#include "tests/fonts/made_test_font.h"

#include <gtest/gtest.h>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace fonttest {

std::string MakeTestFont(const std::string& name, const std::vector<std::string>& arguments) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  std::vector<std::string> argv = {"env", "/usr/bin/python3",
                                   vantrel::testing::SourcePath("tests/fonts/make_test_font.py"), path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // ASSERT macros need a void function, so a failed run is only recorded here and the path is
  // still returned.
  EXPECT_EQ(vantrel::testing::RunToolUncached(argv).exitCode, 0) << "fontTools could not write " << path;
  return path;
}

}  // namespace fonttest
