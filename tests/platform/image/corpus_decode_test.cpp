#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using image::PixelImage;
using image::Status;

// Files pdfimages wrote into a folder, sorted.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(dir + "/" + n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct ExtractCase {
  const char* pdf;
  const char* mode;  // pdfimages output option
  size_t files;
  const char* first_mode;  // Pillow's mode of the first file
};

// The images of the scanned and illustrated corpus files, as pdfimages
// writes them (DCT and JPX data unchanged, others as PNG or TIFF), decoded
// by the kit and by Pillow: both must see the same pixels.
TEST(CorpusDecodeTest, ExtractedImagesDecodeLikePillow) {
  const ExtractCase cases[] = {
      {"scan-jpeg.pdf", "-j", 1, "L"},        // greyscale baseline JPEG
      {"scan-jpx.pdf", "-jp2", 1, "L"},       // JPEG 2000
      {"scan-ccitt-g4.pdf", "-tiff", 1, "1"},  // bilevel page
      {"rl-images.pdf", "-png", 5, "RGB"},    // colour, grey and soft mask
      {"rl-images.pdf", "-j", 5, "RGB"},      // colour JPEGs (the rest come as PPM and PGM)
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pdf << " " << c.mode);
    std::string dir = vantrel::testing::ScratchDir();
    vantrel::testing::ToolResult run =
        vantrel::testing::RunToolUncached({"pdfimages", c.mode, vantrel::testing::CorpusPath(c.pdf), dir + "/img"});
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> files = FilesIn(dir);
    ASSERT_EQ(files.size(), c.files);
    for (size_t i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(files[i]);
      if (files[i].ends_with("m") && files[i][files[i].size() - 4] == '.') continue;  // PBM/PGM/PPM
      std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(files[i]);
      std::string path = image_test::StableFile(bytes, files[i].substr(files[i].rfind('.') + 1));
      uint32_t pil_crc = 0;
      image_test::PilImage pil = image_test::ReadDigestWithPil(path, &pil_crc);
      ASSERT_TRUE(pil.ok);
      if (i == 0) {
        EXPECT_EQ(pil.mode, c.first_mode);
      }
      PixelImage img;
      ASSERT_EQ(image::Load(path, std::nullopt, &img), Status::kOk);
      EXPECT_EQ(img.Width(), pil.width);
      EXPECT_EQ(img.Height(), pil.height);
      std::vector<uint8_t> rgba = image_test::PictureRgba(img);
      EXPECT_EQ(image_test::Crc32(rgba.data(), rgba.size()), pil_crc);
    }
  }
}

}  // namespace
