#include "platform/image/pixel_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/image/limits.h"

namespace {

using image::Color;
using image::PixelImage;
using image::RowOrder;
using image::Status;

struct DepthCase {
  int bpp;
  int stored_bpp;
  int stride_for_width_13;
  int palette_size;
  bool alpha;
};

TEST(PixelImageTest, CreateGivesStrideDepthAndDefaultPalette) {
  const DepthCase cases[] = {
      {1, 1, 4, 2, false}, {4, 4, 8, 16, false}, {8, 8, 16, 256, false},
      {24, 24, 40, 0, false}, {32, 24, 40, 0, true},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.bpp);
    PixelImage img;
    ASSERT_EQ(img.Create(13, 5, c.bpp), Status::kOk);
    EXPECT_EQ(img.Bpp(), c.stored_bpp);
    EXPECT_EQ(img.Stride(), c.stride_for_width_13);
    EXPECT_EQ(img.BufferSize(), static_cast<size_t>(c.stride_for_width_13) * 5);
    EXPECT_EQ(img.PaletteSize(), c.palette_size);
    EXPECT_EQ(img.AlphaIsValid(), c.alpha);
    if (c.palette_size) {
      EXPECT_EQ(img.GetPaletteColor(0), (Color{0, 0, 0, 255}));
      EXPECT_EQ(img.GetPaletteColor(c.palette_size - 1), (Color{255, 255, 255, 255}));
      EXPECT_TRUE(img.HasGrayRampPalette());
    }
    EXPECT_EQ(img.XDpi(), 96);
    EXPECT_EQ(img.JpegQuality(), 90);
  }
}

TEST(PixelImageTest, CreateRefusesBadAndHostileSizes) {
  PixelImage img;
  EXPECT_EQ(img.Create(0, 5, 24), Status::kInvalidArgument);
  EXPECT_EQ(img.Create(5, -1, 24), Status::kInvalidArgument);
  EXPECT_EQ(img.Create(5, 5, 16), Status::kInvalidArgument);
  EXPECT_EQ(img.Create(image::kMaxImageSide + 1, 1, 8), Status::kTooLarge);
  // 40,000 x 40,000 at 24 bits is 4.8 GB, far above the 1 GiB cap.
  EXPECT_EQ(img.Create(40000, 40000, 24), Status::kTooLarge);
  EXPECT_FALSE(img.IsValid());
  EXPECT_EQ(img.Bits(), nullptr);
}

TEST(PixelImageTest, CreateFromArrayCopiesRowsAndSplitsAlpha) {
  // Two rows of 3 pixels, B,G,R,A, with a padded pitch.
  const uint8_t rows[2][16] = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE, 0xEE, 0xEE},
      {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0xEE, 0xEE, 0xEE, 0xEE},
  };
  PixelImage img;
  ASSERT_EQ(img.CreateFromArray(&rows[0][0], 3, 2, 32, 16), Status::kOk);
  EXPECT_EQ(img.Bpp(), 24);
  ASSERT_TRUE(img.AlphaIsValid());
  EXPECT_EQ(img.Order(), RowOrder::kTopDown);
  EXPECT_EQ(img.GetPixelColor(0, 0), (Color{3, 2, 1, 4}));
  EXPECT_EQ(img.GetPixelColor(2, 1), (Color{23, 22, 21, 24}));
  EXPECT_EQ(img.GetPixelColor(2, 1, false), (Color{23, 22, 21, 255}));

  ASSERT_EQ(img.CreateFromArray(&rows[0][0], 3, 2, 32, 16, /*flip=*/true), Status::kOk);
  EXPECT_EQ(img.GetPixelColor(0, 0), (Color{15, 14, 13, 16}));

  const uint8_t bits[2] = {0xA0, 0x40};  // 1-bit rows: 1 0 1 / 0 1 0
  ASSERT_EQ(img.CreateFromArray(bits, 3, 2, 1, 1), Status::kOk);
  EXPECT_EQ(img.GetPixelIndex(0, 0), 1);
  EXPECT_EQ(img.GetPixelIndex(1, 0), 0);
  EXPECT_EQ(img.GetPixelIndex(1, 1), 1);
  EXPECT_EQ(img.GetPixelColor(0, 0), (Color{255, 255, 255, 255}));

  EXPECT_EQ(img.CreateFromArray(nullptr, 3, 2, 24, 12), Status::kInvalidArgument);
  EXPECT_EQ(img.CreateFromArray(&rows[0][0], 3, 2, 24, 8), Status::kInvalidArgument);  // pitch < 9 bytes
  EXPECT_FALSE(img.IsValid());
}

TEST(PixelImageTest, IndexedPixelsStoreTheNearestPaletteIndex) {
  PixelImage img;
  ASSERT_EQ(img.Create(9, 3, 4), Status::kOk);
  const Color palette[3] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};
  ASSERT_TRUE(img.SetPalette(palette, 3));
  EXPECT_FALSE(img.HasGrayRampPalette());
  EXPECT_EQ(img.GetNearestIndex(Color{190, 30, 10, 255}), 0);
  EXPECT_EQ(img.GetNearestIndex(Color{20, 20, 180, 255}), 2);
  // Entry 4 is still the grey 68; (60, 60, 60) is nearest to it.
  EXPECT_EQ(img.GetNearestIndex(Color{60, 60, 60, 255}), 4);
  PixelImage two;
  ASSERT_EQ(two.Create(1, 1, 1), Status::kOk);
  ASSERT_TRUE(two.SetPalette(palette, 2));
  // Equal distance to entries 0 and 1: the lower index wins.
  EXPECT_EQ(two.GetNearestIndex(Color{100, 100, 0, 255}), 0);
  EXPECT_EQ(two.GetNearestIndex(Color{100, 101, 0, 255}), 1);

  img.SetPixelColor(8, 2, Color{10, 180, 5, 255});
  EXPECT_EQ(img.GetPixelIndex(8, 2), 1);
  EXPECT_EQ(img.GetPixelColor(8, 2), palette[1]);
  img.SetPixelIndex(7, 2, 0x1F);  // only the low 4 bits fit
  EXPECT_EQ(img.GetPixelIndex(7, 2), 0x0F);
  EXPECT_EQ(img.GetPixelIndex(8, 2), 1);  // the neighbouring nibble is untouched
  EXPECT_FALSE(img.SetPaletteColor(16, Color{}));
  EXPECT_FALSE(img.SetPalette(palette, 17));
}

TEST(PixelImageTest, GrayUsesTheFixedLuminanceWeights) {
  PixelImage img;
  ASSERT_EQ(img.Create(1, 1, 24), Status::kOk);
  const struct {
    Color c;
    uint8_t gray;
  } cases[] = {
      {{255, 0, 0, 255}, 76}, {{0, 255, 0, 255}, 149}, {{0, 0, 255, 255}, 29},
      {{255, 255, 255, 255}, 255}, {{10, 20, 30, 255}, 18},
  };
  for (const auto& c : cases) {
    img.SetPixelColor(0, 0, c.c);
    EXPECT_EQ(img.GetPixelGray(0, 0), c.gray);
  }
}

TEST(PixelImageTest, OutOfRangeAccessIsIgnored) {
  PixelImage img;
  ASSERT_EQ(img.Create(4, 4, 24), Status::kOk);
  img.SetPixelColor(-1, 0, Color{1, 2, 3, 4});
  img.SetPixelColor(4, 0, Color{1, 2, 3, 4});
  EXPECT_EQ(img.GetPixelColor(0, 4), (Color{0, 0, 0, 0}));
  EXPECT_EQ(img.Row(4), nullptr);
  EXPECT_EQ(img.AlphaRow(0), nullptr);
  EXPECT_EQ(img.AlphaGet(1, 1), 255);
  for (size_t i = 0; i < img.BufferSize(); ++i) ASSERT_EQ(img.Bits()[i], 0);
}

TEST(PixelImageTest, DrawLineIncludesBothEndsAndClips) {
  PixelImage img;
  ASSERT_EQ(img.Create(10, 4, 32), Status::kOk);
  const Color red{255, 0, 0, 77};
  img.DrawLine(-5, 1, 3, 1, red, /*set_alpha=*/true);
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(img.GetPixelColor(x, 1), x <= 3 ? red : (Color{0, 0, 0, 255})) << x;
  }
  img.DrawLine(9, 0, 9, 3, red, false);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(img.GetPixelColor(9, y).r, 255);
  EXPECT_EQ(img.AlphaGet(9, 0), 255);  // colour only
  img.DrawLine(0, 0, 3, 3, Color{0, 0, 255, 255});
  EXPECT_EQ(img.GetPixelColor(2, 2).b, 255);

  // Far-away ends are clipped first: this returns at once and draws the
  // diagonal's part on the image.
  PixelImage big;
  ASSERT_EQ(big.Create(10, 4, 8), Status::kOk);
  big.DrawLine(-2000000000, -2000000000, 2000000000, 2000000000, Color{255, 255, 255, 255});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(big.GetPixelIndex(x, y), x == y ? 255 : 0) << x << "," << y;
}

// A 24-bit image whose pixel (x, y) in picture terms is (x, y, 7).
PixelImage Numbered(int w, int h, RowOrder order) {
  PixelImage img;
  EXPECT_EQ(img.Create(w, h, 32, order), Status::kOk);
  for (int py = 0; py < h; ++py) {
    int y = order == RowOrder::kTopDown ? py : h - 1 - py;
    for (int x = 0; x < w; ++x)
      img.SetPixelColor(x, y, Color{static_cast<uint8_t>(x), static_cast<uint8_t>(py), 7, static_cast<uint8_t>(x + py)}, true);
  }
  return img;
}

TEST(PixelImageTest, CropCutsPictureRectanglesInEitherRowOrder) {
  for (RowOrder order : {RowOrder::kTopDown, RowOrder::kBottomUp}) {
    PixelImage img = Numbered(10, 8, order);
    img.SetXDpi(300);
    PixelImage cut;
    ASSERT_EQ(img.Crop(2, 1, 5, 4, &cut), Status::kOk);
    ASSERT_EQ(cut.Width(), 3);
    ASSERT_EQ(cut.Height(), 3);
    EXPECT_EQ(cut.Order(), order);
    EXPECT_EQ(cut.XDpi(), 300);
    for (int py = 0; py < 3; ++py) {
      int y = order == RowOrder::kTopDown ? py : 2 - py;
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(cut.GetPixelColor(x, y), (Color{static_cast<uint8_t>(2 + x), static_cast<uint8_t>(1 + py), 7,
                                                  static_cast<uint8_t>(3 + x + py)}));
    }
    // A rectangle reaching outside is clamped; one entirely outside fails.
    ASSERT_EQ(img.Crop(-4, 6, 100, 100, &cut), Status::kOk);
    EXPECT_EQ(cut.Width(), 10);
    EXPECT_EQ(cut.Height(), 2);
    EXPECT_EQ(img.Crop(20, 0, 30, 5, &cut), Status::kInvalidArgument);
    EXPECT_EQ(img.Crop(3, 3, 3, 5, &cut), Status::kInvalidArgument);
    EXPECT_EQ(img.Crop(0, 0, 5, 5, &img), Status::kInvalidArgument);
  }
}

TEST(PixelImageTest, CroppedRowsEndInZeroPadding) {
  // Rows of 3 pixels at 24 bits and of 5 at 8 bits leave padding to the
  // four-byte stride: it reads as zero whatever the memory held before.
  for (int bpp : {24, 8}) {
    PixelImage img;
    ASSERT_EQ(img.Create(16, 4, bpp), Status::kOk);
    std::memset(img.Bits(), 0xAB, img.BufferSize());
    const int width = bpp == 24 ? 3 : 5;
    for (int round = 0; round < 3; ++round) {
      PixelImage cut;
      ASSERT_EQ(img.Crop(1, 0, 1 + width, 4, &cut), Status::kOk) << bpp;
      const size_t used = static_cast<size_t>(width * bpp / 8);
      ASSERT_GT(static_cast<size_t>(cut.Stride()), used) << bpp;
      for (int y = 0; y < cut.Height(); ++y) {
        for (size_t i = 0; i < static_cast<size_t>(cut.Stride()); ++i)
          EXPECT_EQ(cut.Row(y)[i], i < used ? 0xAB : 0) << bpp << " row " << y << " byte " << i;
      }
      std::memset(cut.Bits(), 0xCD, cut.BufferSize());
    }
  }
}

TEST(PixelImageTest, CropOfPackedIndicesKeepsPaletteAndBitPositions) {
  PixelImage img;
  ASSERT_EQ(img.Create(20, 2, 1), Status::kOk);
  img.SetPaletteColor(1, Color{9, 8, 7, 255});
  for (int x = 0; x < 20; ++x) img.SetPixelIndex(x, 0, x % 3 == 0);
  PixelImage cut;
  ASSERT_EQ(img.Crop(5, 0, 17, 1, &cut), Status::kOk);
  EXPECT_EQ(cut.GetPaletteColor(1), (Color{9, 8, 7, 255}));
  for (int x = 0; x < 12; ++x) EXPECT_EQ(cut.GetPixelIndex(x, 0), (x + 5) % 3 == 0) << x;
}

TEST(PixelImageTest, FlipAndSetRowOrder) {
  PixelImage img = Numbered(3, 4, RowOrder::kTopDown);
  img.Flip();
  EXPECT_EQ(img.GetPixelColor(1, 0), (Color{1, 3, 7, 4}));  // the old bottom row, alpha included
  EXPECT_EQ(img.Order(), RowOrder::kTopDown);
  img.Flip();
  img.SetRowOrder(RowOrder::kBottomUp);
  EXPECT_EQ(img.Order(), RowOrder::kBottomUp);
  EXPECT_EQ(img.GetPixelColor(1, 0), (Color{1, 3, 7, 4}));  // stored first is the picture's bottom
  PixelImage top;
  ASSERT_EQ(img.Crop(0, 0, 3, 1, &top), Status::kOk);
  EXPECT_EQ(top.GetPixelColor(2, 0), (Color{2, 0, 7, 2}));
}

TEST(PixelImageTest, RecreatingResetsTheSettings) {
  PixelImage img;
  ASSERT_EQ(img.Create(4, 4, 24), Status::kOk);
  img.SetXDpi(600);
  img.SetJpegQuality(20);
  img.SetTiffCompression(5);
  ASSERT_EQ(img.Create(2, 2, 8, RowOrder::kBottomUp), Status::kOk);
  EXPECT_EQ(img.XDpi(), 96);
  EXPECT_EQ(img.JpegQuality(), 90);
  EXPECT_EQ(img.TiffCompression(), 1);
  img.Destroy();
  EXPECT_FALSE(img.IsValid());
  EXPECT_EQ(img.Order(), RowOrder::kTopDown);
}

TEST(PixelImageTest, CopiesAreDeep) {
  PixelImage a = Numbered(4, 4, RowOrder::kTopDown);
  PixelImage b = a;
  b.SetPixelColor(0, 0, Color{99, 99, 99, 255}, true);
  EXPECT_EQ(a.GetPixelColor(0, 0), (Color{0, 0, 7, 0}));
  EXPECT_EQ(b.GetPixelColor(0, 0), (Color{99, 99, 99, 255}));
}

}  // namespace
