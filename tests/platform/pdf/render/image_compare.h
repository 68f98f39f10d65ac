#pragma once

// Page images compared with a reference renderer's: the tolerant pixel
// comparison, and the ink check that sees content gone missing (hairlines,
// rules, small text) which the pixel comparison's neighbourhood minimum
// erases. Plain C++ without the test framework, so that the render
// benchmark judges its pages the same way.

#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {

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
// the mean difference.
struct Comparison {
  double withinShare = 0;
  double meanDifference = 0;
};
Comparison CompareImages(const RgbImage& ours, const RgbImage& theirs, int threshold = 40);

// Grey levels below this count as ink.
inline constexpr int kInkGreyBelow = 195;

// The ink check: of the reference's dark pixels (grey below
// `greyBelow`), the share that have a dark pixel of ours within `reach`
// pixels; 1 when the reference has none.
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
  // At least 95 % within, mean at most 8, both ways; at least 95 % of the
  // reference's ink kept.
  bool MatchesPixels() const;
  bool KeepsInk() const { return ink.keptShare >= 0.95; }
};
RenderVerdict JudgeRender(const RgbImage& ours, const RgbImage& reference);

}  // namespace rendertest
