// The LibreOffice fixtures as the kit lists them, against python3-olefile
// and gsf.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "tests/platform/cfb/cfb_listing.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::RunToolUncached;
using vantrel::testing::SourcePath;

// A fixture added here is checked against olefile and against gsf alike, as both tests walk this
// table.
const char* const kFixtures[] = {"lo-report.doc", "lo-cjk.doc", "lo-landscape.doc", "lo-sheet.xls", "lo-slides.ppt"};

TEST(CompoundFileRealFiles, ListsWhatOlefileLists) {
  for (const char* name : kFixtures) {
    const std::string path = SourcePath(std::string("tests/corpus/office97/") + name);
    std::vector<std::string> kit = cfbtest::KitListing(path);
    // Two empty listings would compare equal, so without this check a fixture that neither reader
    // can list would pass.
    EXPECT_FALSE(kit.empty()) << name;
    EXPECT_EQ(kit, cfbtest::OlefileListing(path)) << name;
  }
}

// gsf lists the same streams with the same sizes and gives the same bytes.
TEST(CompoundFileRealFiles, StreamsMatchGsf) {
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    const std::string path = SourcePath(std::string("tests/corpus/office97/") + name);
    auto file = cfb::CompoundFile::Open(path, false, false);
    ASSERT_TRUE(file);
    const std::string list = RunToolUncached({"gsf", "list", path}).output;
    for (const std::string& stream : file->AllStreams("/")) {
      std::vector<uint8_t> bytes = cfbtest::ReadAll(*file->OpenStream(stream, false));
      // The kit's paths start with a slash and gsf's do not, so "/Data" is looked up as "Data".
      const std::string relative = stream.substr(1);
      // The leading space and the closing newline make the match cover the whole size and the
      // whole path: " 100 Data\n" is not found in a line that ends in "4100 Data" or "100 Data2".
      EXPECT_NE(list.find(" " + std::to_string(bytes.size()) + " " + relative + "\n"), std::string::npos) << stream;
      // Building the string from iterators keeps zero bytes, where a C string would end at the
      // first one.
      EXPECT_EQ(RunToolUncached({"gsf", "cat", path, relative}).output, std::string(bytes.begin(), bytes.end())) << stream;
    }
  }
}

}  // namespace
