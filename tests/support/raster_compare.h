#pragma once

// RGB images for pixel comparisons: binary PPM reading, pdftoppm's page
// images, the tolerant comparison the render tests use and the ink check.

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::testing {

// An RGB image (3 bytes a pixel, rows top down).
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// Reads a binary PPM (P6, maxval 255); an empty image when it is none.
RgbImage ReadPpm(const std::string& bytes);

// The tolerant comparison: each pixel's difference is the smallest over
// the 3x3 neighbourhood of the other image of the largest channel
// difference; reported are the share of pixels within `threshold` and
// the mean difference, over the part both images cover.
struct Comparison {
  double withinShare = 0;
  double meanDifference = 0;
};
Comparison CompareImages(const RgbImage& ours, const RgbImage& theirs, int threshold = 40);

// pdftoppm's image of one page (1-based) at `dpi`.
RgbImage PdftoppmPage(const std::string& path, int page, int dpi, const std::string& password = "");

// mutool draw's image of one page (1-based) at `dpi`, the arbiter when
// pdftoppm's image disagrees.
RgbImage MutoolPage(const std::string& path, int page, int dpi, const std::string& password = "");

// Grey levels below this count as ink.
inline constexpr int kInkGreyBelow = 195;

// The ink check, which sees content gone missing (hairlines, rules, small
// text) that the tolerant comparison's neighbourhood minimum erases: of
// the reference's dark pixels (grey below `greyBelow`), the share that
// have a dark pixel of ours within `reach` pixels; 1 when the reference
// has none.
struct InkCheck {
  double keptShare = 1;
  uint64_t referenceInk = 0;
};
InkCheck CheckInk(const RgbImage& ours, const RgbImage& reference, int greyBelow = kInkGreyBelow, int reach = 1);

// The whole verdict on one page: both comparisons (ours against the
// reference's neighbourhoods and back) and the ink check.
struct RenderVerdict {
  Comparison forth;
  Comparison back;
  InkCheck ink;
  // At least 95 % within and a mean of at most 8, both ways.
  bool MatchesPixels() const;
  // At least 95 % of the reference's ink kept.
  bool KeepsInk() const { return ink.keptShare >= 0.95; }
};
RenderVerdict JudgeRender(const RgbImage& ours, const RgbImage& reference);

}  // namespace vantrel::testing
