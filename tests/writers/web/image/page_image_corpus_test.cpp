// Corpus pages converted to page images by the example host, as a user
// converts them: each image has the pixel size pdftoppm gives the page at
// the same resolution (every pixel the page touches, a turned page with
// its width and height swapped).

#include <gtest/gtest.h>

#include <cstdint>
#include <dirent.h>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

// The width and height in a PNG's header; zeros when it is none.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  if (bytes.size() < 24 || bytes[1] != 'P' || bytes[2] != 'N' || bytes[3] != 'G') return {0, 0};
  auto word = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  return {word(16), word(20)};
}

// The only file of a folder, empty when there is not exactly one.
std::string OnlyFile(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    closedir(dir);
  }
  return names.size() == 1 ? folder + "/" + names[0] : std::string();
}

struct SizeCase {
  const char* file;
  int page;
  int dpi;
};

// A4 (595.28 x 841.89 points: fractions round up), letter (whole at 96
// and 150 dpi), a landscape page, a 16:9 slide and a page with /Rotate.
const SizeCase kCases[] = {
    {"gs-manpage.pdf", 1, 150}, {"rl-images.pdf", 1, 150}, {"tex-article.pdf", 1, 96},
    {"lo-landscape.pdf", 1, 150}, {"lo-slides.pdf", 2, 150}, {"rl-rotation.pdf", 3, 96},
};

class PageImageSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PageImageSizes, ImagesHaveThePixelSizePdftoppmGives) {
  const SizeCase& c = GetParam();
  const std::string stem = std::string(c.file).substr(0, std::string(c.file).size() - 4);
  const std::string folder = FreshScratchFolder("page-image-" + stem);
  const std::string dpi = std::to_string(c.dpi);
  const std::string page = std::to_string(c.page);
  ToolResult converted = RunToolUncached(
      {"sh", "-c", "\"$1\" convert \"$2\" \"$3\" --format images --image-format png --dpi \"$4\" --pages \"$5\" 2>&1",
       "sh", BinaryDir() + "/bin/vantrel", CorpusPath(c.file), folder + "/images", dpi, page});
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  const std::string ours = OnlyFile(folder + "/images");
  ASSERT_FALSE(ours.empty()) << "one image expected in " << folder << "/images";

  const std::string reference = folder + "/reference";
  ToolResult rendered = RunToolUncached({"pdftoppm", "-r", dpi, "-png", "-f", page, "-l", page, "-singlefile",
                                         CorpusPath(c.file), reference});
  ASSERT_EQ(rendered.exitCode, 0);
  const auto want = PngSize(reference + ".png");
  ASSERT_GT(want.first, 0u);
  EXPECT_EQ(PngSize(ours), want) << c.file << " page " << c.page << " at " << c.dpi << " dpi";
}

INSTANTIATE_TEST_SUITE_P(Corpus, PageImageSizes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.size() - 4) + "_" + std::to_string(info.param.dpi);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
