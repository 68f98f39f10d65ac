#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using image::ImageFormat;
using image::PixelImage;
using image::Status;

struct Encoded {
  const char* name;
  ImageFormat format;
  std::vector<uint8_t> bytes;
};

// A JPEG 2000 file from OpenJPEG's own command-line encoder, made from a
// kit-written BMP; jp2 selects the JP2 wrapper over a bare codestream.
std::vector<uint8_t> OpjCompress(const PixelImage& img, bool jp2) {
  std::string dir = vantrel::testing::ScratchDir();
  EXPECT_EQ(image::Save(img, dir + "/in.bmp", ImageFormat::kBmp), Status::kOk);
  std::string out = dir + (jp2 ? "/out.jp2" : "/out.j2k");
  vantrel::testing::ToolResult run = vantrel::testing::RunToolUncached({"opj_compress", "-i", dir + "/in.bmp", "-o", out, "-n", "2"});
  EXPECT_EQ(run.exitCode, 0);
  return vantrel::testing::ReadFileBytes(out);
}

// One valid file per decoder, small enough to damage in many ways.
std::vector<Encoded> ValidFiles() {
  PixelImage rgb = image_test::MakePatternImage(21, 13, 24, false, 6);
  PixelImage rgba = image_test::MakePatternImage(21, 13, 24, true, 6);
  PixelImage indexed = image_test::MakePatternImage(21, 13, 8, false, 6);
  std::vector<Encoded> files = {
      {"bmp", ImageFormat::kBmp, {}},   {"bmp-alpha", ImageFormat::kBmp, {}}, {"jpeg", ImageFormat::kJpeg, {}},
      {"png", ImageFormat::kPng, {}},   {"gif", ImageFormat::kGif, {}},       {"tiff", ImageFormat::kTiff, {}},
      {"tiff-lzw", ImageFormat::kTiff, {}},
  };
  EXPECT_EQ(image::Encode(indexed, ImageFormat::kBmp, &files[0].bytes), Status::kOk);
  EXPECT_EQ(image::Encode(rgba, ImageFormat::kBmp, &files[1].bytes), Status::kOk);
  EXPECT_EQ(image::Encode(rgb, ImageFormat::kJpeg, &files[2].bytes), Status::kOk);
  EXPECT_EQ(image::Encode(rgba, ImageFormat::kPng, &files[3].bytes), Status::kOk);
  EXPECT_EQ(image::Encode(indexed, ImageFormat::kGif, &files[4].bytes), Status::kOk);
  EXPECT_EQ(image::Encode(rgb, ImageFormat::kTiff, &files[5].bytes), Status::kOk);
  rgb.SetTiffCompression(5);
  EXPECT_EQ(image::Encode(rgb, ImageFormat::kTiff, &files[6].bytes), Status::kOk);
  files.push_back({"jp2", ImageFormat::kJpeg2000, OpjCompress(rgb, true)});
  files.push_back({"j2k", ImageFormat::kJpeg2000, OpjCompress(rgb, false)});
  return files;
}

// A decode either succeeds with an image or fails with none.
void ExpectConsistent(Status status, const PixelImage& img) {
  if (status == Status::kOk) {
    EXPECT_TRUE(img.IsValid());
  } else {
    EXPECT_FALSE(img.IsValid());
  }
}

TEST(DamagedInputTest, ValidFilesDecode) {
  for (const Encoded& f : ValidFiles()) {
    PixelImage img;
    ASSERT_FALSE(f.bytes.empty()) << f.name;
    EXPECT_EQ(image::Decode(f.bytes.data(), f.bytes.size(), f.format, &img), Status::kOk) << f.name;
    EXPECT_EQ(img.Width(), 21) << f.name;
    if (f.format == ImageFormat::kJpeg2000) {
      // opj_compress is lossless by default: the kit's decoder must give back the source.
      EXPECT_EQ(image_test::PictureRgba(img),
                image_test::PictureRgba(image_test::MakePatternImage(21, 13, 24, false, 6)))
          << f.name;
    }
  }
}

TEST(DamagedInputTest, TruncatedFilesFailCleanly) {
  for (const Encoded& f : ValidFiles()) {
    for (size_t cut : {size_t{1}, size_t{8}, size_t{30}, f.bytes.size() / 2}) {
      SCOPED_TRACE(testing::Message() << f.name << " cut to " << cut);
      PixelImage img;
      Status status = image::Decode(f.bytes.data(), cut, f.format, &img);
      EXPECT_NE(status, Status::kOk);
      EXPECT_FALSE(img.IsValid());
    }
    for (size_t cut = 0; cut < f.bytes.size(); cut += 7) {
      PixelImage img;
      ExpectConsistent(image::Decode(f.bytes.data(), cut, f.format, &img), img);
    }
  }
}

TEST(DamagedInputTest, CorruptedBytesNeverCrash) {
  for (const Encoded& f : ValidFiles()) {
    SCOPED_TRACE(f.name);
    uint32_t state = 12345;
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> bytes = f.bytes;
      for (int k = 0; k < 1 + round % 6; ++k) {
        state = state * 1103515245u + 12345u;
        size_t at = (state >> 8) % bytes.size();
        state = state * 1103515245u + 12345u;
        bytes[at] = static_cast<uint8_t>(round % 3 == 0 ? 0xFF : (state >> 16));
      }
      PixelImage img;
      ExpectConsistent(image::Decode(bytes.data(), bytes.size(), f.format, &img), img);
    }
  }
}

void Put32(std::vector<uint8_t>* v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) (*v)[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
}

void PutBigEndian16(std::vector<uint8_t>* v, size_t at, uint16_t x) {
  (*v)[at] = static_cast<uint8_t>(x >> 8);
  (*v)[at + 1] = static_cast<uint8_t>(x);
}

std::vector<uint8_t> BmpWithHeader(int32_t width, int32_t height, uint16_t bpp, uint32_t compression) {
  PixelImage img = image_test::MakePatternImage(4, 4, 24, false, 1);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(image::Encode(img, ImageFormat::kBmp, &bytes), Status::kOk);
  Put32(&bytes, 18, static_cast<uint32_t>(width));
  Put32(&bytes, 22, static_cast<uint32_t>(height));
  bytes[28] = static_cast<uint8_t>(bpp);
  Put32(&bytes, 30, compression);
  return bytes;
}

// A PNG whose IHDR states the size, with a correct chunk CRC.
std::vector<uint8_t> PngWithSize(uint32_t width, uint32_t height) {
  PixelImage img = image_test::MakePatternImage(4, 4, 24, true, 1);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(image::Encode(img, ImageFormat::kPng, &bytes), Status::kOk);
  auto big32 = [&](size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (24 - 8 * i));
  };
  big32(16, width);
  big32(20, height);
  big32(29, image_test::Crc32(bytes.data() + 12, 17));
  return bytes;
}

std::vector<uint8_t> JpegWithSize(uint16_t width, uint16_t height) {
  PixelImage img = image_test::MakePatternImage(8, 8, 24, false, 1);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(image::Encode(img, ImageFormat::kJpeg, &bytes), Status::kOk);
  for (size_t i = 2; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      PutBigEndian16(&bytes, i + 5, height);
      PutBigEndian16(&bytes, i + 7, width);
      break;
    }
  }
  return bytes;
}

std::vector<uint8_t> GifWithScreen(uint16_t width, uint16_t height) {
  PixelImage img = image_test::MakePatternImage(4, 4, 8, false, 1);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(image::Encode(img, ImageFormat::kGif, &bytes), Status::kOk);
  bytes[6] = static_cast<uint8_t>(width), bytes[7] = static_cast<uint8_t>(width >> 8);
  bytes[8] = static_cast<uint8_t>(height), bytes[9] = static_cast<uint8_t>(height >> 8);
  return bytes;
}

// A hand-made little-endian TIFF of one 8-bit grey strip that claims the size.
std::vector<uint8_t> TiffWithSize(uint32_t width, uint32_t height) {
  std::vector<uint8_t> t = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const uint16_t tags[][2] = {{256, 4}, {257, 4}, {258, 3}, {259, 3}, {262, 3}, {273, 4}, {277, 3}, {278, 4}, {279, 4}};
  const uint32_t values[] = {width, height, 8, 1, 1, 200, 1, height, width * height};
  auto put16 = [&](uint16_t v) { t.push_back(static_cast<uint8_t>(v)), t.push_back(static_cast<uint8_t>(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(static_cast<uint16_t>(v)), put16(static_cast<uint16_t>(v >> 16)); };
  put16(9);
  for (size_t i = 0; i < 9; ++i) {
    put16(tags[i][0]);
    put16(tags[i][1]);
    put32(1);
    if (tags[i][1] == 3) put16(static_cast<uint16_t>(values[i])), put16(0);
    else put32(values[i]);
  }
  put32(0);
  t.resize(300, 0x80);
  return t;
}

std::vector<uint8_t> J2kWithWidth(uint32_t width) {
  std::vector<uint8_t> bytes = OpjCompress(image_test::MakePatternImage(8, 8, 24, false, 1), false);
  for (size_t i = 0; i + 10 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0x51) {  // SIZ: marker, Lsiz, Rsiz, then Xsiz
      for (int k = 0; k < 4; ++k) bytes[i + 6 + static_cast<size_t>(k)] = static_cast<uint8_t>(width >> (24 - 8 * k));
      break;
    }
  }
  return bytes;
}

TEST(DamagedInputTest, HostileHeadersAreRefusedBeforeAllocating) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    Status expected;
  } cases[] = {
      {"bmp wider than 65535", BmpWithHeader(70000, 4, 24, 0), Status::kTooLarge},
      {"bmp of 3.6 G pixels", BmpWithHeader(60000, 60000, 24, 0), Status::kTooLarge},
      {"bmp height INT_MIN", BmpWithHeader(4, INT32_MIN, 24, 0), Status::kTooLarge},
      {"bmp zero width", BmpWithHeader(0, 4, 24, 0), Status::kCorrupt},
      {"bmp RLE8", BmpWithHeader(4, 4, 8, 1), Status::kUnsupported},
      {"bmp 7 bits", BmpWithHeader(4, 4, 7, 0), Status::kCorrupt},
      {"bmp larger than its data", BmpWithHeader(400, 400, 24, 0), Status::kCorrupt},
      {"png wider than 65535", PngWithSize(100000, 4), Status::kTooLarge},
      {"png of 3.6 G pixels", PngWithSize(60000, 60000), Status::kTooLarge},
      {"jpeg of 4.2 G pixels", JpegWithSize(65000, 65000), Status::kTooLarge},
      {"gif screen of 4.3 G pixels", GifWithScreen(65535, 65535), Status::kTooLarge},
      {"tiff wider than 65535", TiffWithSize(100000, 2), Status::kTooLarge},
      {"tiff of 3.6 G pixels", TiffWithSize(60000, 60000), Status::kTooLarge},
      {"j2k wider than 65535", J2kWithWidth(100000), Status::kTooLarge},
  };
  for (const auto& c : cases) {
    PixelImage img;
    EXPECT_EQ(image::Decode(c.bytes.data(), c.bytes.size(), std::nullopt, &img), c.expected) << c.name;
    EXPECT_FALSE(img.IsValid()) << c.name;
  }
}

// Offsets of the start-of-scan segments of a JPEG, each up to the next marker.
std::vector<std::pair<size_t, size_t>> ScanSegments(const std::vector<uint8_t>& d) {
  std::vector<std::pair<size_t, size_t>> scans;
  size_t i = 2;
  while (i + 4 <= d.size() && d[i] == 0xFF && d[i + 1] != 0xD9) {
    size_t length = static_cast<size_t>(d[i + 2] << 8 | d[i + 3]);
    if (d[i + 1] != 0xDA) {
      i += 2 + length;
      continue;
    }
    size_t j = i + 2 + length;
    while (j + 1 < d.size() && !(d[j] == 0xFF && d[j + 1] != 0 && (d[j + 1] < 0xD0 || d[j + 1] > 0xD7))) ++j;
    scans.push_back({i, j});
    i = j;
  }
  return scans;
}

TEST(DamagedInputTest, ProgressiveJpegWithEndlessScansStops) {
  // Pillow writes a small progressive JPEG; its last scan is then repeated
  // 5,000 times, which libjpeg alone would decode, slowly, with warnings.
  std::string dir = vantrel::testing::ScratchDir();
  image_test::RunPython(
      "import sys\nfrom PIL import Image\n"
      "im = Image.radial_gradient('L').resize((64, 64)).convert('RGB')\n"
      "im.save(sys.argv[1], 'JPEG', progressive=True)\n",
      {dir + "/p.jpg"});
  std::vector<uint8_t> jpeg = vantrel::testing::ReadFileBytes(dir + "/p.jpg");
  std::vector<std::pair<size_t, size_t>> scans = ScanSegments(jpeg);
  ASSERT_GE(scans.size(), 3u);
  PixelImage img;
  ASSERT_EQ(image::Decode(jpeg.data(), jpeg.size(), std::nullopt, &img), Status::kOk);
  auto [start, end] = scans.back();
  std::vector<uint8_t> bomb(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
  for (int k = 0; k < 5000; ++k) bomb.insert(bomb.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(start), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
  bomb.insert(bomb.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(end), jpeg.end());
  EXPECT_EQ(image::Decode(bomb.data(), bomb.size(), std::nullopt, &img), Status::kCorrupt);
  EXPECT_FALSE(img.IsValid());
}

TEST(DamagedInputTest, EmptyAndUnknownInputs) {
  PixelImage img;
  const uint8_t junk[] = {'h', 'e', 'l', 'l', 'o', 0, 1, 2};
  EXPECT_EQ(image::Decode(junk, sizeof junk, std::nullopt, &img), Status::kCorrupt);
  EXPECT_EQ(image::Decode(junk, 0, ImageFormat::kPng, &img), Status::kCorrupt);
  EXPECT_EQ(image::Decode(nullptr, 10, ImageFormat::kBmp, &img), Status::kInvalidArgument);
  EXPECT_EQ(image::Decode(junk, sizeof junk, ImageFormat::kBmp, nullptr), Status::kInvalidArgument);
  for (ImageFormat f : {ImageFormat::kBmp, ImageFormat::kJpeg, ImageFormat::kPng, ImageFormat::kGif,
                        ImageFormat::kTiff, ImageFormat::kJpeg2000}) {
    EXPECT_NE(image::Decode(junk, sizeof junk, f, &img), Status::kOk) << static_cast<int>(f);
    EXPECT_FALSE(img.IsValid());
  }
  std::string dir = vantrel::testing::ScratchDir();
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(dir + "/empty.bmp", "", 0));
  EXPECT_EQ(image::Load(dir + "/empty.bmp", std::nullopt, &img), Status::kCorrupt);
}

}  // namespace
