// A slide tree built by hand through the element model prints exactly the
// checked-in expected part, which xmllint accepts.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pml/slide_tree.h"

namespace {

using namespace vantrel::testing;

TEST(SlideTree, PrintsTheExpectedPart) {
  CXmlDocument document;
  BuildSlideTree(document, {});
  std::string printed = PrintToString(document.GetNode());
  std::vector<uint8_t> expected =
      ReadFileBytes(SourcePath("tests/writers/pptx/pml/fixtures/slide_tree.xml"));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(printed, std::string(expected.begin(), expected.end()));
  XmllintResult lint = CheckWellFormed(printed, "slide1.xml");
  EXPECT_EQ(lint.exitCode, 0) << lint.messages;
}

}  // namespace
