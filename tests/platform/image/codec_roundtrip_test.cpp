/*
 * Encodes generated pictures as BMP, PNG, TIFF, GIF, JPEG and JPEG 2000 and reads the bytes back
 * both with Pillow and with the kit's own decoder. Pictures are compared as upright RGBA through
 * PictureRgba, so storage order, depth and palette do not affect the comparison. Lossless formats
 * must match exactly, GIF must match the separately reduced image, and JPEG must stay within a
 * mean error. Further tests compare two encoding routes byte for byte, write through a file
 * interface or a path, and pin the status of requests that must fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/image/color_reduction.h"
#include "platform/image/image_codec.h"
#include "platform/image/jpeg_codec.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace image;
using image_test::PictureRgba;
using image_test::ReadWithPil;

// The order is how rows are stored, not how the picture looks: a bottom-up sample must come out of
// a file upright, like a top-down one.
struct Sample {
  const char* name;
  int bpp;
  bool alpha;
  RowOrder order;
};

// The image shapes every lossless encoder must carry through unchanged.
const Sample kSamples[] = {
    {"bw", 1, false, RowOrder::kTopDown},
    {"nibbles", 4, false, RowOrder::kTopDown},
    {"palette", 8, false, RowOrder::kTopDown},
    {"rgb", 24, false, RowOrder::kTopDown},
    {"rgb-bottom-up", 24, false, RowOrder::kBottomUp},
    {"rgba", 24, true, RowOrder::kTopDown},
    {"palette-alpha-bottom-up", 8, true, RowOrder::kBottomUp},
};

// The odd width leaves rows that do not fill their last unit: 37 one-bit pixels take 4 bytes and 5
// bits, and 37 colour pixels take 111 bytes, which BMP pads to 112. The two resolutions differ so
// that swapped axes would show.
PixelImage MakeSample(const Sample& s) {
  PixelImage img = image_test::MakePatternImage(37, 23, s.bpp, s.alpha, 11, s.order);
  img.SetXDpi(300);
  img.SetYDpi(150);
  return img;
}

// The extension names the file on disk, while pil_format is what Pillow must recognise in its
// content.
struct LosslessCase {
  ImageFormat format;
  const char* extension;
  const char* pil_format;
  bool has_dpi;
};

TEST(CodecRoundTripTest, LosslessFormatsReadBackExactlyByPillowAndByTheKit) {
  const LosslessCase formats[] = {
      {ImageFormat::kBmp, "bmp", "BMP", true},
      {ImageFormat::kPng, "png", "PNG", true},
      {ImageFormat::kTiff, "tif", "TIFF", true},
  };
  for (const LosslessCase& f : formats) {
    for (const Sample& s : kSamples) {
      SCOPED_TRACE(testing::Message() << f.extension << " " << s.name);
      PixelImage img = MakeSample(s);
      std::vector<uint8_t> bytes;
      ASSERT_EQ(image::Encode(img, f.format, &bytes), Status::kOk);
      std::string path = image_test::StableFile(bytes, f.extension);

      image_test::PilImage pil = ReadWithPil(path);
      ASSERT_TRUE(pil.ok);
      EXPECT_EQ(pil.format, f.pil_format);
      EXPECT_EQ(pil.width, 37);
      EXPECT_EQ(pil.height, 23);
      EXPECT_EQ(pil.rgba, PictureRgba(img));
      if (f.has_dpi) {
        // 300 dpi is 11811.02 pixels per metre, stored as 11811 and read as 299.9994. 150 dpi is
        // 5905.51, which as 5906 reads back as 150.012, so the tolerance has to be wider than
        // 0.01.
        EXPECT_NEAR(pil.x_dpi, 300, 0.02);  // pixels per metre are whole numbers
        EXPECT_NEAR(pil.y_dpi, 150, 0.02);
      }

      PixelImage back;
      // No format is passed, so the decoder has to recognise it from the bytes.
      ASSERT_EQ(image::Decode(bytes.data(), bytes.size(), std::nullopt, &back), Status::kOk);
      EXPECT_EQ(PictureRgba(back), PictureRgba(img));
      // Exact here, unlike Pillow's values: the kit must bring the stored resolution back to the
      // whole number that was set.
      EXPECT_EQ(back.XDpi(), 300);
      EXPECT_EQ(back.YDpi(), 150);
    }
  }
}

TEST(CodecRoundTripTest, IndexedDepthsStayIndexedInTheFile) {
  const struct {
    ImageFormat format;
    int bpp;
    const char* pil_mode;
  } cases[] = {
      {ImageFormat::kBmp, 1, "P"}, {ImageFormat::kBmp, 8, "P"}, {ImageFormat::kPng, 4, "P"},
      {ImageFormat::kTiff, 8, "P"}, {ImageFormat::kGif, 8, "P"},
  };
  for (const auto& c : cases) {
    PixelImage img = image_test::MakePatternImage(16, 4, c.bpp, false, 5);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(img, c.format, &bytes), Status::kOk);
    // The extension says nothing about the format, so Pillow has to go by the content.
    image_test::PilImage pil = ReadWithPil(image_test::StableFile(bytes, "img"));
    EXPECT_EQ(pil.mode, c.pil_mode) << static_cast<int>(c.format) << " " << c.bpp;
  }
  // A grey-ramp image goes out as greyscale.
  PixelImage gray;
  // No palette is set after Create, so the image keeps the default one, the grey ramp.
  ASSERT_EQ(gray.Create(8, 8, 8), Status::kOk);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(image::Encode(gray, ImageFormat::kTiff, &bytes), Status::kOk);
  EXPECT_EQ(ReadWithPil(image_test::StableFile(bytes, "tif")).mode, "L");
  ASSERT_EQ(image::Encode(gray, ImageFormat::kJpeg, &bytes), Status::kOk);
  EXPECT_EQ(ReadWithPil(image_test::StableFile(bytes, "jpg")).mode, "L");
}

TEST(CodecRoundTripTest, GifReducesColourImagesWithTheFixedPalette) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    PixelImage img = MakeSample(s);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(img, ImageFormat::kGif, &bytes), Status::kOk);
    EXPECT_EQ(img.Bpp(), s.bpp);  // the caller's image is left as it was
    // The expected picture goes through the same reduction as the encoder's input, so the
    // comparison is exact although colours are lost, and a difference points at the GIF writing or
    // reading.
    PixelImage expected = img;
    ASSERT_EQ(image::ReduceTo8Bpp(&expected), Status::kOk);
    expected.AlphaDelete();  // GIF keeps no alpha
    image_test::PilImage pil = ReadWithPil(image_test::StableFile(bytes, "gif"));
    ASSERT_TRUE(pil.ok);
    EXPECT_EQ(pil.format, "GIF");
    EXPECT_EQ(pil.rgba, PictureRgba(expected));
    PixelImage back;
    ASSERT_EQ(image::Decode(bytes.data(), bytes.size(), ImageFormat::kGif, &back), Status::kOk);
    EXPECT_EQ(PictureRgba(back), PictureRgba(expected));
  }
}

// A smooth colour image, which JPEG reproduces closely.
PixelImage Gradient(int w, int h, RowOrder order) {
  // Both sides must be at least 2 pixels, because the ramps divide by w - 1 and h - 1.
  PixelImage img;
  EXPECT_EQ(img.Create(w, h, 24, order), Status::kOk);
  for (int y = 0; y < h; ++y) {
    // Turns the stored row into the row of the picture, so both orders show the same gradient.
    // With 48 rows stored bottom-up, row 0 is picture row 47 and gets the full green of 255.
    int py = order == RowOrder::kTopDown ? y : h - 1 - y;
    for (int x = 0; x < w; ++x)
      img.SetPixelColor(x, y, Color{static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(py * 255 / (h - 1)),
                                    static_cast<uint8_t>(128 + 100 * std::sin(x / 9.0)), 255});
  }
  return img;
}

double MeanAbsoluteError(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Buffers of different sizes, or empty ones, give a huge error that fails the comparison,
  // instead of a read past the end or a division by zero.
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0;
  // The bytes are promoted to int before the subtraction, so 3 - 5 is -2 and not 254.
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

TEST(CodecRoundTripTest, JpegIsUprightCloseAndCarriesDensityAndQuality) {
  for (RowOrder order : {RowOrder::kTopDown, RowOrder::kBottomUp}) {
    PixelImage img = Gradient(64, 48, order);
    img.SetXDpi(200);
    img.SetYDpi(72);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(img, ImageFormat::kJpeg, &bytes), Status::kOk);
    image_test::PilImage pil = ReadWithPil(image_test::StableFile(bytes, "jpg"));
    ASSERT_TRUE(pil.ok);
    EXPECT_EQ(pil.mode, "RGB");
    EXPECT_EQ(pil.x_dpi, 200);
    EXPECT_EQ(pil.y_dpi, 72);
    // The mean runs over four channels, and alpha, opaque on both sides, adds nothing to it. A
    // limit of 3.0 thus allows an average of 4.0 over red, green and blue.
    EXPECT_LT(MeanAbsoluteError(pil.rgba, PictureRgba(img)), 3.0);
    PixelImage back;
    ASSERT_EQ(image::Decode(bytes.data(), bytes.size(), std::nullopt, &back), Status::kOk);
    EXPECT_EQ(PictureRgba(back), pil.rgba);  // same libjpeg, same pixels
    EXPECT_EQ(back.XDpi(), 200);
  }
  PixelImage img = Gradient(64, 48, RowOrder::kTopDown);
  // The first encoding sets no quality and uses the default. The size checks pin only that the
  // default lies between 10 and 100, not its exact value.
  std::vector<uint8_t> q90, q100, q10;
  ASSERT_EQ(image::Encode(img, ImageFormat::kJpeg, &q90), Status::kOk);
  img.SetJpegQuality(100);
  ASSERT_EQ(image::Encode(img, ImageFormat::kJpeg, &q100), Status::kOk);
  img.SetJpegQuality(10);
  ASSERT_EQ(image::Encode(img, ImageFormat::kJpeg, &q10), Status::kOk);
  EXPECT_LT(q10.size(), q90.size());
  EXPECT_LT(q90.size(), q100.size());
}

// 24-bit rows are encoded as they are stored, blue first; the same pixels
// held as palette indices are turned into red-first rows: both give the
// same bytes, for rows stored either way up and an odd width.
TEST(CodecRoundTripTest, JpegOf24BitPixelsHasTheBytesOfTheSamePixelsFromAPalette) {
  for (RowOrder order : {RowOrder::kTopDown, RowOrder::kBottomUp}) {
    // With an odd width a 24-bit row is 111 bytes, so code that mistakes row padding for pixels
    // would give different bytes.
    const int w = 37, h = 29;
    PixelImage indexed;
    PixelImage direct;
    ASSERT_EQ(indexed.Create(w, h, 8, order), Status::kOk);
    ASSERT_EQ(direct.Create(w, h, 24, order), Status::kOk);
    std::vector<Color> colours;
    for (int i = 0; i < indexed.PaletteSize(); ++i) {
      // Green falls by one per index, which keeps the colours distinct, and red and blue wrap
      // modulo 256. The three channels follow different rules, so a red and blue swap changes the
      // result.
      colours.push_back(Color{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 13 + 5), 255});
      ASSERT_TRUE(indexed.SetPaletteColor(i, colours.back()));
    }
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The product term keeps the pattern from being a plain diagonal repeat, and the modulo
        // keeps the index inside the palette.
        const uint8_t index = static_cast<uint8_t>((x * 31 + y * 17 + x * y) % indexed.PaletteSize());
        indexed.SetPixelIndex(x, y, index);
        direct.SetPixelColor(x, y, colours[index]);
      }
    }
    // Quality and density both end up in the encoded bytes, so they have to be equal on the two
    // images for a byte comparison to mean anything.
    for (PixelImage* img : {&indexed, &direct}) {
      img->SetJpegQuality(100);
      img->SetXDpi(96);
      img->SetYDpi(96);
    }
    std::vector<uint8_t> fromIndices, fromPixels;
    ASSERT_EQ(image::Encode(indexed, ImageFormat::kJpeg, &fromIndices), Status::kOk);
    ASSERT_EQ(image::Encode(direct, ImageFormat::kJpeg, &fromPixels), Status::kOk);
    EXPECT_EQ(fromPixels, fromIndices);
  }
}

// A region written from the image's own rows is byte for byte the JPEG of
// a copy of that region with the same settings, whatever the row order,
// an alpha plane or a region reaching past the image.
TEST(CodecRoundTripTest, JpegOfARegionHasTheBytesOfTheJpegOfItsCopy) {
  // Right and bottom are exclusive: {36, 22, 37, 23} is the single last pixel of the 37 by 23
  // sample.
  struct Region {
    const char* name;
    int left, top, right, bottom;
  };
  const Region regions[] = {
      {"inside", 3, 5, 30, 20}, {"whole", 0, 0, 37, 23}, {"past the edges", -4, 10, 50, 40}, {"one pixel", 36, 22, 37, 23}};
  // Only 24-bit samples are used, as the region encoder refuses palette images, which is checked
  // after the loop.
  for (const Sample& sample : {Sample{"rgb", 24, false, RowOrder::kTopDown},
                               Sample{"rgb-bottom-up", 24, false, RowOrder::kBottomUp},
                               Sample{"rgba", 24, true, RowOrder::kTopDown}}) {
    const PixelImage img = MakeSample(sample);
    for (const Region& r : regions) {
      SCOPED_TRACE(std::string(sample.name) + ", " + r.name);
      PixelImage part;
      // The copy is the reference: Crop and the region encoder must treat the part that lies
      // beyond the image in the same way.
      ASSERT_EQ(img.Crop(r.left, r.top, r.right, r.bottom, &part), Status::kOk);
      part.SetJpegQuality(100);
      part.SetXDpi(144);
      part.SetYDpi(72);
      std::vector<uint8_t> fromCopy, fromRows;
      ASSERT_EQ(image::Encode(part, ImageFormat::kJpeg, &fromCopy), Status::kOk);
      // The braces hold quality, horizontal and vertical dpi, the same values as set on the copy
      // above.
      ASSERT_EQ(EncodeJpegRegion(img, r.left, r.top, r.right, r.bottom, {100, 144, 72}, &fromRows), Status::kOk);
      EXPECT_EQ(fromRows, fromCopy);
    }
  }
  // Index 2 is the 8-bit palette sample and index 3 the plain 24-bit one. Reordering kSamples
  // would change what the following checks test.
  const PixelImage img = MakeSample(kSamples[2]);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(EncodeJpegRegion(img, 0, 0, 5, 5, {}, &bytes), Status::kInvalidArgument) << "an 8-bit image";
  const PixelImage rgb = MakeSample(kSamples[3]);
  EXPECT_EQ(EncodeJpegRegion(rgb, 40, 0, 50, 5, {}, &bytes), Status::kInvalidArgument) << "a region outside";
  // Left equals right here, so the region has no width although it lies inside the image.
  EXPECT_EQ(EncodeJpegRegion(rgb, 5, 5, 5, 9, {}, &bytes), Status::kInvalidArgument) << "an empty region";
}

TEST(CodecRoundTripTest, TiffWritesTheRequestedCompression) {
  // The code is the value of the TIFF compression tag and the scheme is the name tiffinfo prints
  // for it. Code 0 is written uncompressed, like code 1, and Group 4 is paired with a 1-bit image
  // because it codes only black and white.
  const struct {
    uint16_t code;
    int bpp;
    const char* scheme;
  } cases[] = {
      {1, 24, "None"}, {0, 24, "None"}, {5, 24, "LZW"}, {8, 8, "AdobeDeflate"},
      {32773, 4, "PackBits"}, {4, 1, "CCITT Group 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    PixelImage img = image_test::MakePatternImage(29, 13, c.bpp, false, 2);
    img.SetTiffCompression(c.code);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(img, ImageFormat::kTiff, &bytes), Status::kOk);
    std::string path = image_test::StableFile(bytes, "tif");
    vantrel::testing::ToolResult info = vantrel::testing::RunTool({"tiffinfo", path});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_NE(info.output.find(std::string("Compression Scheme: ") + c.scheme), std::string::npos) << info.output;
    // tiffinfo confirms only the tag; decoding the pixels shows that the data really was
    // compressed in that scheme.
    EXPECT_EQ(ReadWithPil(path).rgba, PictureRgba(img));
  }
  PixelImage rgb = image_test::MakePatternImage(4, 4, 24, false, 2);
  rgb.SetTiffCompression(4);  // CCITT needs one bit per pixel
  // A new vector, separate from the one in the loop, so that the final check shows that neither
  // refused encoding left bytes behind.
  std::vector<uint8_t> bytes;
  EXPECT_EQ(image::Encode(rgb, ImageFormat::kTiff, &bytes), Status::kUnsupported);
  rgb.SetTiffCompression(12345);
  EXPECT_EQ(image::Encode(rgb, ImageFormat::kTiff, &bytes), Status::kUnsupported);
  EXPECT_TRUE(bytes.empty());
}

// An ImageFile over a byte vector that can be told to accept only so many
// bytes, as a full disk would.
class VectorFile : public image::ImageFile {
 public:
  // The default capacity is the largest size_t, in effect no limit.
  explicit VectorFile(size_t capacity = SIZE_MAX) : capacity_(capacity) {}
  bool Close() override { return true; }
  size_t Read(void*, size_t, size_t) override { return 0; }
  // Follows the fwrite contract: the result counts whole items, not bytes. With capacity 100 and
  // 90 bytes held, one item of 30 bytes stores 10, sets error and returns 0; as 30 items of one
  // byte it returns 10. The check for size 0 protects the division at the end.
  size_t Write(const void* buffer, size_t size, size_t count) override {
    if (size == 0) return 0;
    // Write never stores more than the remaining room, so bytes.size() stays at or below capacity_
    // and the unsigned subtraction cannot wrap. Code that filled bytes directly would break this.
    size_t n = std::min(size * count, capacity_ - bytes.size());
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + n);
    if (n < size * count) error = 1;
    return n / size;
  }
  // Seeking fails and reading returns nothing, so an encoder has to produce its output front to
  // back to work with this class.
  bool Seek(int64_t, int) override { return false; }
  bool Flush() override {
    ++flushes;
    return true;
  }
  int64_t Tell() override { return static_cast<int64_t>(bytes.size()); }
  int64_t Size() override { return static_cast<int64_t>(bytes.size()); }
  bool Eof() override { return true; }
  int Error() override { return error; }
  bool PutC(uint8_t c) override { return Write(&c, 1, 1) == 1; }
  int GetC() override { return -1; }
  char* GetS(char*, int) override { return nullptr; }
  int Scanf(const char*, void*) override { return 0; }

  // Public so that tests can compare the output directly.
  std::vector<uint8_t> bytes;
  int error = 0;
  int flushes = 0;

 private:
  size_t capacity_;
};

TEST(CodecRoundTripTest, EncodingIntoAFileInterfaceWritesFlushesAndReportsShortWrites) {
  PixelImage img = image_test::MakePatternImage(20, 10, 24, false, 4);
  VectorFile file;
  ASSERT_EQ(image::Encode(img, ImageFormat::kPng, &file), Status::kOk);
  // Exactly one flush is expected, so flushing after each block would fail as well as not
  // flushing.
  EXPECT_EQ(file.flushes, 1);
  std::vector<uint8_t> direct;
  ASSERT_EQ(image::Encode(img, ImageFormat::kPng, &direct), Status::kOk);
  EXPECT_EQ(file.bytes, direct);

  // The pixels alone take 20 * 3 * 10 = 600 bytes, so the limit of 100 is reached long before the
  // end.
  VectorFile full(100);
  EXPECT_EQ(image::Encode(img, ImageFormat::kBmp, &full), Status::kIoError);
  // The cast picks the overload: a bare nullptr would fit both the vector and the file version.
  EXPECT_EQ(image::Encode(img, ImageFormat::kBmp, static_cast<image::ImageFile*>(nullptr)), Status::kInvalidArgument);
  PixelImage empty;
  EXPECT_EQ(image::Encode(empty, ImageFormat::kBmp, &direct), Status::kInvalidArgument);
  // The vector still held the PNG from above, so this shows that a refused encoding clears its
  // output.
  EXPECT_TRUE(direct.empty());
}

TEST(CodecRoundTripTest, SaveAndLoadByPathKeepBottomUpStorageOnRequest) {
  std::string dir = vantrel::testing::ScratchDir();
  PixelImage img = image_test::MakePatternImage(31, 17, 24, false, 8);
  std::string path = dir + "/page.bmp";
  ASSERT_EQ(image::Save(img, path, ImageFormat::kBmp), Status::kOk);
  PixelImage back;
  // The last argument asks for the storage order of the loaded image; the picture itself must not
  // change with it.
  ASSERT_EQ(image::Load(path, ImageFormat::kBmp, &back, RowOrder::kBottomUp), Status::kOk);
  EXPECT_EQ(back.Order(), RowOrder::kBottomUp);
  EXPECT_EQ(PictureRgba(back), PictureRgba(img));
  // Bottom-up storage: the first stored row is the picture's last one.
  EXPECT_EQ(back.GetPixelColor(3, 0), img.GetPixelColor(3, 16));

  EXPECT_EQ(image::Load(dir + "/missing.bmp", std::nullopt, &back), Status::kIoError);
  // The image was valid before the call, so a failed load must invalidate it rather than keep the
  // old picture.
  EXPECT_FALSE(back.IsValid());
  EXPECT_EQ(image::Save(img, dir + "/no/such/folder.bmp", ImageFormat::kBmp), Status::kIoError);
}

TEST(CodecRoundTripTest, SavedBitmapFilesHoldTheEncodedBytes) {
  // Saving writes the rows one by one; the file must be the encoding.
  std::string dir = vantrel::testing::ScratchDir();
  struct Case {
    int width;
    int bpp;
    bool alpha;
    int height;
  };
  // Small images of every depth, then images whose rows go out in more
  // than one large write: more rows than one write takes, converted alpha
  // rows that fill the staging buffer again and again, and alpha rows each
  // larger than it.
  for (const Case& c : std::vector<Case>{{31, 24, false, 17},
                                         {33, 8, false, 17},
                                         {13, 1, false, 17},
                                         {9, 4, false, 17},
                                         {7, 24, true, 17},
                                         {5, 24, false, 2500},
                                         {40, 24, true, 2100},
                                         {40000, 24, true, 3}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.bpp) +
                 (c.alpha ? " with alpha" : ""));
    PixelImage img = image_test::MakePatternImage(c.width, c.height, c.bpp, c.alpha, 8);
    std::vector<uint8_t> encoded;
    ASSERT_EQ(image::Encode(img, ImageFormat::kBmp, &encoded), Status::kOk);
    // The cases share one name, and the small 1-bit image follows a larger 8-bit one, so bytes
    // left over from the longer file would show.
    std::string path = dir + "/saved.bmp";
    ASSERT_EQ(image::Save(img, path, ImageFormat::kBmp), Status::kOk);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(file);
    // One byte more than expected is requested, so a file that is too long is noticed instead of
    // being cut to the right length. The vector is then resized to what fread delivered.
    std::vector<uint8_t> saved(encoded.size() + 1);
    saved.resize(std::fread(saved.data(), 1, saved.size(), file));
    std::fclose(file);
    EXPECT_EQ(saved, encoded);
  }
  PixelImage empty;
  EXPECT_EQ(image::Save(empty, dir + "/empty.bmp", ImageFormat::kBmp), Status::kInvalidArgument);
}

}  // namespace

namespace {

// The enumerated colour space of a JP2 file's colr box, or -1.
int Jp2EnumeratedColourSpace(const std::vector<uint8_t>& file) {
  // Adding 15 to the index instead of subtracting it from the size avoids unsigned wrap-around on
  // short input. A file of fewer than 15 bytes simply gives -1.
  for (size_t i = 0; i + 15 <= file.size(); ++i) {
    // After the box name come the method byte, where 1 means an enumerated space, then precedence
    // and approximation, then the value as four bytes with the highest first. So 1, 0, 0, 0, 0, 0,
    // 16 gives 16.
    if (std::memcmp(file.data() + i, "colr", 4) == 0 && file[i + 4] == 1)
      return (file[i + 7] << 24) | (file[i + 8] << 16) | (file[i + 9] << 8) | file[i + 10];
  }
  return -1;
}

TEST(CodecRoundTripTest, Jpeg2000IsLosslessJp2WithAColourBox) {
  const struct {
    // The palette and 1-bit samples are expected as RGB too, since their palettes hold colours;
    // only the grey ramp checked after the loop becomes greyscale.
    Sample sample;
    const char* pil_mode;
    int colour_space;  // 16 sRGB, 17 greyscale
  } cases[] = {
      {{"rgb", 24, false, RowOrder::kTopDown}, "RGB", 16},
      {{"bottom-up-palette", 8, false, RowOrder::kBottomUp}, "RGB", 16},
      {{"bw", 1, false, RowOrder::kTopDown}, "RGB", 16},
      {{"rgba", 24, true, RowOrder::kTopDown}, "RGB", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample.name);
    PixelImage img = MakeSample(c.sample);
    img.SetJpegQuality(5);  // not used: JPEG 2000 output is lossless
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(img, ImageFormat::kJpeg2000, &bytes), Status::kOk);
    EXPECT_EQ(image::DetectImageFormat(bytes.data(), bytes.size()), ImageFormat::kJpeg2000);
    EXPECT_EQ(Jp2EnumeratedColourSpace(bytes), c.colour_space);
    // The JP2 file carries no alpha, so the result is compared with a copy that has none either.
    PixelImage opaque = img;
    opaque.AlphaDelete();
    std::string path = image_test::StableFile(bytes, "jp2");
    image_test::PilImage pil = ReadWithPil(path);
    ASSERT_TRUE(pil.ok);
    EXPECT_EQ(pil.format, "JPEG2000");
    EXPECT_EQ(pil.mode, c.pil_mode);
    EXPECT_EQ(pil.rgba, PictureRgba(opaque));
    vantrel::testing::ToolResult opj = vantrel::testing::RunToolUncached(
        {"opj_decompress", "-i", path, "-o", vantrel::testing::ScratchDir() + "/out.png"});
    // A further decoder has to accept the file; its output picture is not compared.
    EXPECT_EQ(opj.exitCode, 0);
    PixelImage back;
    ASSERT_EQ(image::Decode(bytes.data(), bytes.size(), std::nullopt, &back), Status::kOk);
    EXPECT_EQ(PictureRgba(back), PictureRgba(opaque));
  }
  PixelImage gray;
  ASSERT_EQ(gray.Create(19, 7, 8), Status::kOk);
  // Only row 3 is painted. The largest index is 18 * 13 = 234, so the values fit in a byte without
  // wrapping.
  for (int x = 0; x < 19; ++x) gray.SetPixelIndex(x, 3, static_cast<uint8_t>(x * 13));
  std::vector<uint8_t> bytes;
  ASSERT_EQ(image::Encode(gray, ImageFormat::kJpeg2000, &bytes), Status::kOk);
  EXPECT_EQ(Jp2EnumeratedColourSpace(bytes), 17);
  image_test::PilImage pil = ReadWithPil(image_test::StableFile(bytes, "jp2"));
  EXPECT_EQ(pil.mode, "L");
  EXPECT_EQ(pil.rgba, PictureRgba(gray));
}

}  // namespace

TEST(CodecRoundTripTest, FlatColourPagesReadBackExactly) {
  // A rendered page: white with dark strokes and a grey band, which the
  // PNG encoder writes unfiltered; both row orders.
  for (RowOrder order : {RowOrder::kTopDown, RowOrder::kBottomUp}) {
    PixelImage page;
    ASSERT_EQ(page.Create(300, 200, 24, order), Status::kOk);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 300; ++x) {
        Color c{255, 255, 255, 255};
        // Strokes fill the first 3 of every 20 rows, in 5 of every 7 columns. The later conditions
        // override the earlier ones, so the order of these lines decides the colour of a pixel.
        if (y % 20 < 3 && x % 7 < 5) c = Color{20, 30, 40, 255};
        // The channels differ by one, so exchanging red and blue would be noticed even in this
        // nearly grey band.
        if (y >= 150 && y < 160) c = Color{128, 129, 130, 255};
        // A single odd pixel in an otherwise white row: it must survive in a row that is almost
        // entirely one colour.
        if (x == 5 && y == 5) c = Color{1, 2, 3, 255};
        page.SetPixelColor(x, y, c);
      }
    }
    page.SetXDpi(150);
    page.SetYDpi(150);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(page, ImageFormat::kPng, &bytes), Status::kOk);
    image_test::PilImage pil = ReadWithPil(image_test::StableFile(bytes, "png"));
    ASSERT_TRUE(pil.ok);
    EXPECT_EQ(pil.mode, "RGB");
    EXPECT_NEAR(pil.x_dpi, 150.0, 0.1);
    EXPECT_EQ(pil.rgba, PictureRgba(page));
    PixelImage back;
    ASSERT_EQ(image::Decode(bytes.data(), bytes.size(), std::nullopt, &back), Status::kOk);
    EXPECT_EQ(PictureRgba(back), PictureRgba(page));
  }
}

TEST(CodecRoundTripTest, LargeFlatPagesWithScatteredNoiseReadBackExactly) {
  // A page of 1500 rows whose every fortieth pixel is noise: still flat,
  // and its compressed rows fill many output blocks.
  PixelImage page;
  ASSERT_EQ(page.Create(1237, 1500, 24), Status::kOk);
  // A fixed start value gives the same page on every run.
  uint32_t seed = 12345;
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0; x < page.Width(); ++x) {
      Color c{255, 255, 255, 255};
      // Shifts the noise by 7 columns per row: row 0 has it at x = 0, 40 and so on, row 1 at 33,
      // 73 and so on, so neighbouring rows do not match.
      if ((x + 7 * y) % 40 == 0) {
        // A linear congruential step that wraps modulo 2^32. The colours come from the upper three
        // bytes because the lowest bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        c = Color{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                  255};
      }
      page.SetPixelColor(x, y, c);
    }
  }
  std::vector<uint8_t> bytes;
  ASSERT_EQ(image::Encode(page, ImageFormat::kPng, &bytes), Status::kOk);
  // About 46,000 noise pixels of 3 bytes each make some 139,000 bytes that hardly compress. The
  // bound confirms that the output is long enough to span many blocks, which is what this test
  // depends on.
  EXPECT_GT(bytes.size(), size_t{100} * 1024);
  image_test::PilImage pil = ReadWithPil(image_test::StableFile(bytes, "png"));
  ASSERT_TRUE(pil.ok);
  EXPECT_EQ(pil.rgba, PictureRgba(page));
}
