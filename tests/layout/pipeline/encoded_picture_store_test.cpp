// Pictures encoded as JPEG through the store: a picture of pixels encoded
// before takes the bytes a fresh encoding gives, on any thread, and is kept
// from its second sight on; pixels,
// size or resolution that differ get their own; large pictures are not
// kept, and the store keeps within its bound.

#include "layout/pipeline/encoded_picture_store.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "layout/pipeline/limits.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"

namespace {

// A w x h 24-bit picture of noise from `seed` at `dpi`, quality 100 as cut
// pictures are.
image::PixelImage Noise(int w, int h, uint32_t seed, int dpi = 96) {
  image::PixelImage picture;
  EXPECT_EQ(picture.Create(w, h, 24), image::Status::kOk);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t v = static_cast<uint8_t>(random());
      picture.SetPixelColor(x, y, image::Color{v, static_cast<uint8_t>(v / 2), static_cast<uint8_t>(255 - v), 255});
    }
  }
  picture.SetJpegQuality(100);
  picture.SetXDpi(dpi);
  picture.SetYDpi(dpi);
  return picture;
}

std::vector<uint8_t> Fresh(const image::PixelImage& picture) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(image::Encode(picture, image::ImageFormat::kJpeg, &bytes), image::Status::kOk);
  return bytes;
}

TEST(EncodedPictureStore, EachPictureTakesTheBytesOfItsOwnFreshEncoding) {
  CEncodedPictureStore& store = CEncodedPictureStore::Get();
  store.Clear();
  image::PixelImage base = Noise(40, 30, 1);
  image::PixelImage onePixel = Noise(40, 30, 1);
  onePixel.SetPixelColor(39, 29, image::Color{0, 0, 0, 255});
  struct Case {
    const char* name;
    image::PixelImage picture;
    size_t keptAfter;
  };
  // A picture's encoding is kept from its second sight on.
  const std::vector<Case> cases = {
      {"a picture", Noise(40, 30, 1), 0},
      {"the same pixels again", Noise(40, 30, 1), 1},
      {"one pixel differs", onePixel, 1},
      {"that one again", onePixel, 2},
      {"another resolution", Noise(40, 30, 1, 150), 2},
      {"that resolution again", Noise(40, 30, 1, 150), 3},
      {"the same bytes in other rows", Noise(30, 40, 1), 3},
      {"those rows again", Noise(30, 40, 1), 4},
      {"larger than a kept picture", Noise(700, 600, 2), 4},
      {"that large one again", Noise(700, 600, 2), 4},
      {"the first picture a third time", Noise(40, 30, 1), 4},
  };
  size_t encodedBytes = 0;
  for (const Case& c : cases) {
    const size_t keptBefore = store.GetCount();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(store.EncodeJpeg(c.picture, &bytes)) << c.name;
    EXPECT_EQ(bytes, Fresh(c.picture)) << c.name;
    EXPECT_EQ(store.GetCount(), c.keptAfter) << c.name;
    if (store.GetCount() > keptBefore) encodedBytes += bytes.size();
    // Only the encodings are kept, never the pixels.
    EXPECT_EQ(store.GetSize(), encodedBytes) << c.name;
  }
  std::vector<uint8_t> again;
  ASSERT_TRUE(store.EncodeJpeg(base, &again));
  EXPECT_EQ(again, Fresh(base));
  EXPECT_NE(again, Fresh(onePixel));
}

TEST(EncodedPictureStore, ThreadsEncodingTheSamePicturesGetTheirFreshBytes) {
  CEncodedPictureStore& store = CEncodedPictureStore::Get();
  store.Clear();
  std::vector<image::PixelImage> pictures;
  std::vector<std::vector<uint8_t>> fresh;
  for (uint32_t seed = 0; seed < 6; ++seed) {
    pictures.push_back(Noise(64, 48, seed));
    fresh.push_back(Fresh(pictures.back()));
  }
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < pictures.size(); ++i) {
          std::vector<uint8_t> bytes;
          if (!store.EncodeJpeg(pictures[(i + t) % pictures.size()], &bytes) ||
              bytes != fresh[(i + t) % pictures.size()])
            ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  EXPECT_EQ(store.GetCount(), pictures.size());
}

TEST(EncodedPictureStore, ManyPicturesStayWithinTheBound) {
  CEncodedPictureStore& store = CEncodedPictureStore::Get();
  store.Clear();
  // Pictures of noise just within the per-picture bound: their pixels and
  // encodings together pass the store's bound after a few.
  const int side = 590;
  ASSERT_LE(static_cast<size_t>(side) * side * 3, kMaxStoredPicturePixelBytes);
  size_t largest = 0;
  for (uint32_t seed = 0; seed < 12; ++seed) {
    image::PixelImage picture = Noise(side, side, seed);
    // Twice each: a picture's encoding is kept from its second sight on.
    for (int sight = 0; sight < 2; ++sight) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(store.EncodeJpeg(picture, &bytes));
      largest = std::max(largest, store.GetSize());
    }
  }
  EXPECT_LE(largest, kMaxEncodedPictureStoreBytes);
  EXPECT_LT(store.GetCount(), 12u) << "the oldest are let go";
  EXPECT_GT(store.GetCount(), 0u);
  store.Clear();
  EXPECT_EQ(store.GetSize(), 0u);
}

}  // namespace
