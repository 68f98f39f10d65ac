#pragma once

// The slide builder tests' saved files: the slides written as a file in
// the scratch folder, which office97_check.py must pass.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"
#include "writers/office97/ppt/builder/ppt_layout_target.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace ppt97_test {

// The slides of `target` saved as `name` in the scratch folder and checked;
// the file's path.
inline std::string SaveAndCheck(ppt97::CPptLayoutTarget& target, const std::string& name) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  {
    auto storage = office97::CreateCompoundStorage(0, path, 52);
    EXPECT_TRUE(storage && storage->IsOpen());
    if (storage && storage->IsOpen()) {
      EXPECT_EQ(target.Save(storage), 1);
    }
  }
  const vantrel::testing::ToolResult check = vantrel::testing::RunDebianPython(
      "import runpy, sys\nscript = sys.argv[1]\nsys.argv = [script] + sys.argv[2:]\n"
      "runpy.run_path(script, run_name='__main__')\n",
      {vantrel::testing::SourcePath("tests/support/office97_check.py"), "ppt", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  return path;
}

}  // namespace ppt97_test
