#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/deflate_scratch_pool.h"
#include "platform/image/image_codec.h"
#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/support/oracle.h"

namespace {

using namespace image;
using image_test::PictureRgba;

// The filter bytes a PNG's rows start with, distinct and sorted, as Python's
// zlib reads them from the IDAT chunks of an 8-bit RGB file.
const char kFilterScript[] = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IHDR':
        width, height = struct.unpack('>II', data[pos + 8:pos + 16])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
stride = 3 * width + 1
print(' '.join(str(f) for f in sorted({raw[r * stride] for r in range(height)})))
)";

std::string FilterBytes(const std::string& path) {
  vantrel::testing::ToolResult run = vantrel::testing::RunTool({"env", "/usr/bin/python3", "-c", kFilterScript, path});
  EXPECT_EQ(run.exitCode, 0);
  while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == ' ')) run.output.pop_back();
  return run.output;
}

int PaethOf(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// An image whose R, G, B rows, read as PNG rows filtered with `filter`,
// are small noise (0 to 3 in every byte): PNG's decoding run on noise, so
// that this filter packs the image far smaller than the other four.
PixelImage FilteredNoiseImage(int filter, int width, int height, RowOrder order, uint32_t seed) {
  PixelImage img;
  EXPECT_EQ(img.Create(width, height, 24, order), Status::kOk);
  const size_t bytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> above(bytes, 0), row(bytes);
  for (int r = 0; r < height; ++r) {
    for (size_t i = 0; i < bytes; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 30);
      const int a = i >= 3 ? row[i - 3] : 0, b = above[i], c = i >= 3 ? above[i - 3] : 0;
      const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? PaethOf(a, b, c) : 0;
      row[i] = static_cast<uint8_t>(predicted + noise);
    }
    const int y = order == RowOrder::kTopDown ? r : height - 1 - r;
    for (int x = 0; x < width; ++x) img.SetPixelColor(x, y, Color{row[3 * x], row[3 * x + 1], row[3 * x + 2], 255});
    above = row;
  }
  return img;
}

TEST(PngRgbEncoderTest, EachImageGetsTheFilterThatPacksItAndReadsBackExactly) {
  struct Case {
    int filter;
    int width;
    int height;
    RowOrder order;
  };
  // Heights above and below the sample of 64 rows; odd widths leave a
  // tail of pixels after every four and every five.
  const Case cases[] = {
      {0, 101, 90, RowOrder::kTopDown},  {1, 67, 200, RowOrder::kTopDown}, {2, 101, 90, RowOrder::kBottomUp},
      {3, 53, 40, RowOrder::kTopDown},   {4, 101, 130, RowOrder::kBottomUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("filter " + std::to_string(c.filter));
    PixelImage img = FilteredNoiseImage(c.filter, c.width, c.height, c.order, 77u + static_cast<uint32_t>(c.filter));
    img.SetXDpi(150);
    img.SetYDpi(150);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(img, ImageFormat::kPng, &bytes), Status::kOk);
    const std::string path = image_test::StableFile(bytes, "png");
    EXPECT_EQ(FilterBytes(path), std::to_string(c.filter));
    image_test::PilImage pil = image_test::ReadWithPil(path);
    ASSERT_TRUE(pil.ok);
    EXPECT_EQ(pil.mode, "RGB");
    EXPECT_NEAR(pil.x_dpi, 150.0, 0.1);
    EXPECT_EQ(pil.rgba, PictureRgba(img));
  }
}

// A rendered page in bands: each band either rows of one colour or text-like
// rows (white with a few dark and coloured pixels), top to bottom.
struct Band {
  int rows;
  bool uniform;
  Color colour;
};

PixelImage BandedPage(int width, const std::vector<Band>& bands, RowOrder order) {
  int height = 0;
  for (const Band& band : bands) height += band.rows;
  PixelImage img;
  EXPECT_EQ(img.Create(width, height, 24, order), Status::kOk);
  int r = 0;
  for (const Band& band : bands) {
    for (int i = 0; i < band.rows; ++i, ++r) {
      const int y = order == RowOrder::kTopDown ? r : height - 1 - r;
      for (int x = 0; x < width; ++x) {
        Color c = band.colour;
        if (!band.uniform && (x * 7 + r * 3) % 23 == 0) c = Color{static_cast<uint8_t>(x), 20, static_cast<uint8_t>(r), 255};
        img.SetPixelColor(x, y, c);
      }
    }
  }
  return img;
}

TEST(PngRgbEncoderTest, PagesWithRowsOfOneColourReadBackExactly) {
  // Rows of one colour in runs long and short, at the top, in between and
  // at the bottom, runs of two colours next to each other, text-like rows
  // between; a page all white; pages one and two pixels wide, whose rows
  // all have one colour.
  const Color white{255, 255, 255, 255}, grey{128, 128, 128, 255}, green{10, 200, 30, 255}, black{0, 0, 0, 255};
  struct Case {
    const char* name;
    int width;
    std::vector<Band> bands;
    RowOrder order;
  };
  const std::vector<Case> cases = {
      {"mixed", 1237,
       {{6, true, white}, {5, false, white}, {3, true, white}, {4, false, white}, {12, true, grey}, {5, true, green},
        {1, false, white}, {4, true, white}, {40, false, white}, {90, true, white}},
       RowOrder::kTopDown},
      {"mixed-bottom-up", 87,
       {{30, true, white}, {9, false, white}, {4, true, green}, {6, true, black}, {7, false, white}},
       RowOrder::kBottomUp},
      {"blank", 300, {{200, true, white}}, RowOrder::kTopDown},
      {"one-pixel-wide", 1, {{10, true, white}, {5, true, grey}}, RowOrder::kTopDown},
      {"two-pixels-wide", 2, {{10, true, grey}, {3, false, white}, {8, true, white}}, RowOrder::kTopDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelImage img = BandedPage(c.width, c.bands, c.order);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(image::Encode(img, ImageFormat::kPng, &bytes), Status::kOk);
    const std::string path = image_test::StableFile(bytes, "png");
    EXPECT_EQ(FilterBytes(path), "0");
    image_test::PilImage pil = image_test::ReadWithPil(path);
    ASSERT_TRUE(pil.ok);
    EXPECT_EQ(pil.rgba, PictureRgba(img));
    PixelImage back;
    ASSERT_EQ(image::Decode(bytes.data(), bytes.size(), std::nullopt, &back), Status::kOk);
    EXPECT_EQ(PictureRgba(back), PictureRgba(img));
  }
}

TEST(PngRgbEncoderTest, AnImageEncodesToTheSameBytesWhateverTheThreadEncodedBefore) {
  // The deflate state a thread keeps between images must leave nothing of
  // one image in the next: each image's bytes on a thread that encoded
  // others before, in any order and again, are those it gets first thing
  // on a new thread.
  const Color white{255, 255, 255, 255}, grey{128, 128, 128, 255};
  // The same noise rows under and over rows of white: deflate state kept
  // from the first would let the second's top rows point back into it.
  auto noiseAndWhite = [&](bool noiseFirst) {
    const int width = 257, noiseRows = 12, height = 60;
    PixelImage img;
    EXPECT_EQ(img.Create(width, height, 24, RowOrder::kTopDown), Status::kOk);
    uint32_t seed = 7;
    for (int n = 0; n < noiseRows; ++n) {
      for (int x = 0; x < width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const Color c{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                      255};
        img.SetPixelColor(x, noiseFirst ? n : height - noiseRows + n, c);
      }
    }
    for (int r = noiseFirst ? noiseRows : 0; r < (noiseFirst ? height : height - noiseRows); ++r)
      for (int x = 0; x < width; ++x) img.SetPixelColor(x, r, white);
    return img;
  };
  std::vector<PixelImage> images;
  images.push_back(BandedPage(611, {{40, true, white}, {30, false, white}, {20, true, grey}, {25, false, white}},
                              RowOrder::kTopDown));
  images.push_back(FilteredNoiseImage(4, 97, 61, RowOrder::kTopDown, 11));
  images.push_back(BandedPage(300, {{8, false, grey}, {90, true, white}, {8, false, white}}, RowOrder::kBottomUp));
  images.push_back(FilteredNoiseImage(1, 200, 40, RowOrder::kBottomUp, 3));
  images.push_back(noiseAndWhite(false));
  images.push_back(noiseAndWhite(true));
  auto encode = [](const PixelImage& img) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(image::Encode(img, ImageFormat::kPng, &bytes), Status::kOk);
    return bytes;
  };
  std::vector<std::vector<uint8_t>> first(images.size());
  for (size_t i = 0; i < images.size(); ++i) std::thread([&, i] { first[i] = encode(images[i]); }).join();

  const std::vector<size_t> order = {3, 0, 2, 1, 4, 5, 0, 3, 1, 2, 2, 5, 4, 5, 0};
  std::vector<std::vector<uint8_t>> later(order.size());
  std::thread([&] {
    for (size_t k = 0; k < order.size(); ++k) later[k] = encode(images[order[k]]);
  }).join();
  for (size_t k = 0; k < order.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(later[k], first[order[k]]);
    EXPECT_EQ(encode(images[order[k]]), first[order[k]]) << "on the test's own thread";
  }
  PixelImage back;
  ASSERT_EQ(image::Decode(later[0].data(), later[0].size(), std::nullopt, &back), Status::kOk);
  EXPECT_EQ(PictureRgba(back), PictureRgba(images[order[0]]));
}

TEST(PngRgbEncoderTest, ThreadsKeepTheirDeflateBuffersWithinOneBoundAndFreeThemAsTheyEnd) {
  // Eight threads each deflate a page of 9 MB of rows whole and stay: what
  // they keep for their next image together stays within the bound, and
  // goes with them.
  const size_t before = image::DeflateScratchPool::ThreadBufferBytes();
  const PixelImage img = FilteredNoiseImage(2, 2000, 1500, RowOrder::kTopDown, 9);
  constexpr int kThreads = 8;
  std::mutex lock;
  std::condition_variable changed;
  int encoded = 0;
  bool leave = false;
  size_t kept = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      std::vector<uint8_t> bytes;
      EXPECT_EQ(image::Encode(img, ImageFormat::kPng, &bytes), Status::kOk);
      std::unique_lock<std::mutex> guard(lock);
      if (++encoded == kThreads) {
        kept = image::DeflateScratchPool::ThreadBufferBytes();
        changed.notify_all();
      }
      changed.wait(guard, [&] { return leave; });
    });
  }
  {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] { return encoded == kThreads; });
    leave = true;
  }
  changed.notify_all();
  for (std::thread& thread : threads) thread.join();
  EXPECT_GT(kept, before) << "threads keep buffers for their next image";
  EXPECT_LE(kept, image::kMaxThreadDeflateBytes);
  EXPECT_EQ(image::DeflateScratchPool::ThreadBufferBytes(), before) << "freed as the threads end";
}

TEST(PngRgbEncoderTest, ImagesBeyondTheWholeImageLimitStreamAndReadBackExactly) {
  // Rows of 4000 pixels, just more of them than the encoder deflates in one
  // piece: they stream through zlib a block at a time with their filter.
  const int width = 4000;
  const int height = static_cast<int>(image::kMaxPngWholeDeflateBytes / (3 * width + 1)) + 1;
  PixelImage img = FilteredNoiseImage(2, width, height, RowOrder::kTopDown, 5);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(image::Encode(img, ImageFormat::kPng, &bytes), Status::kOk);
  const std::string path = image_test::StableFile(bytes, "png");
  EXPECT_EQ(FilterBytes(path), "2");
  uint32_t crc = 0;
  image_test::PilImage pil = image_test::ReadDigestWithPil(path, &crc);
  ASSERT_TRUE(pil.ok);
  EXPECT_EQ(pil.width, width);
  EXPECT_EQ(pil.height, height);
  const std::vector<uint8_t> rgba = PictureRgba(img);
  EXPECT_EQ(crc, image_test::Crc32(rgba.data(), rgba.size()));
}

TEST(PngRgbEncoderTest, PictureRowsComeOutRgbAtEveryWidth) {
  // The row conversion works on groups of pixels; every width up to past
  // a few groups checks its tail, in both row orders.
  for (RowOrder order : {RowOrder::kTopDown, RowOrder::kBottomUp}) {
    for (int width = 1; width <= 23; ++width) {
      PixelImage img = image_test::MakePatternImage(width, 3, 24, false, 3u + static_cast<uint32_t>(width), order);
      std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3 + 16, 0xA5);
      for (int r = 0; r < 3; ++r) {
        image::PictureRowRgb(img, r, rgb.data());
        const int y = order == RowOrder::kTopDown ? r : 2 - r;
        for (int x = 0; x < width; ++x) {
          const Color c = img.GetPixelColor(x, y);
          ASSERT_EQ(rgb[3 * x], c.r) << width << " " << x;
          ASSERT_EQ(rgb[3 * x + 1], c.g) << width << " " << x;
          ASSERT_EQ(rgb[3 * x + 2], c.b) << width << " " << x;
        }
        ASSERT_EQ(rgb[static_cast<size_t>(width) * 3], 0xA5) << "written past the row at width " << width;
      }
    }
  }
}

}  // namespace
