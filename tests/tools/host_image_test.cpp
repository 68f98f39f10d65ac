// `vantrel image`: one image of a page erased, cropped or stripped of its
// metadata, read back by pdfimages; usage errors and images that are not
// there.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// Both halves run one edit on a one-page corpus file and let pdfimages -list judge the saved copy,
// so a result that only the tool itself could read back would not pass. The exit code is asserted
// before each listing, since a failed run leaves no new output to list.
TEST(HostImage, CropDrawsTheCutAndEraseKeepsTheJpeg) {
  const std::string in = CorpusPath("rl-images.pdf");
  const std::string cropped = vantrel::testing::ScratchDir() + "/host-image-crop.pdf";
  auto result = RunProgram({HostTool(), "image", in, cropped, "--page", "1", "--image", "3", "--crop", "10,20,110,70"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::string list = vantrel::testing::RunToolUncached({"pdfimages", "-list", cropped}).output;
  // The crop 10,20,110,70 is two corners, not a corner and a size: 110 - 10 = 100 wide and 70 - 20
  // = 50 high. The spaces belong to the match, because they are pdfimages's column padding.
  EXPECT_NE(list.find("image     100    50  gray"), std::string::npos) << list;

  const std::string erased = vantrel::testing::ScratchDir() + "/host-image-erase.pdf";
  result = RunProgram({HostTool(), "image", in, erased, "--page", "1", "--image", "1", "--erase", "0,0,100,50"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  list = vantrel::testing::RunToolUncached({"pdfimages", "-list", erased}).output;
  // Erasing a 100 x 50 area must not shrink the image: it is still listed as 320 x 200 with three
  // components of 8 bits, and still as jpeg rather than another encoding.
  EXPECT_NE(list.find("image     320   200  rgb     3   8  jpeg"), std::string::npos) << list;
}

TEST(HostImage, UsageAndMissingImages) {
  const std::string in = CorpusPath("rl-images.pdf");
  const std::string out = vantrel::testing::ScratchDir() + "/host-image.pdf";
  // Exit code 2 marks a command line that is wrong in itself, here one that names no edit.
  EXPECT_EQ(RunProgram({HostTool(), "image", in, out, "--page", "1", "--image", "1"}).exitCode, 2);
  EXPECT_EQ(RunProgram({HostTool(), "image", in, out, "--image", "1", "--strip-metadata"}).exitCode, 2);
  // A rectangle takes four numbers.
  EXPECT_EQ(RunProgram({HostTool(), "image", in, out, "--page", "1", "--image", "1", "--erase", "1,2"}).exitCode, 2);
  // Each edit is valid alone; the two together are refused.
  EXPECT_EQ(RunProgram({HostTool(), "image", in, out, "--page", "1", "--image", "1", "--erase", "0,0,1,1",
                        "--crop", "0,0,1,1"}).exitCode, 2);
  // From here on the command line is well formed and the document cannot satisfy it, which is exit
  // code 1.
  EXPECT_EQ(RunProgram({HostTool(), "image", in, out, "--page", "1", "--image", "9", "--strip-metadata"}).exitCode, 1);
  EXPECT_EQ(RunProgram({HostTool(), "image", in, out, "--page", "7", "--image", "1", "--strip-metadata"}).exitCode, 1);
  EXPECT_EQ(RunProgram({HostTool(), "image", CorpusPath("dmg-empty.pdf"), out, "--page", "1", "--image", "1",
                        "--strip-metadata"}).exitCode, 1);
}

}  // namespace
