#pragma once

// RGB images for pixel comparisons: binary PPM reading, pdftoppm's page
// images and the tolerant comparison the render tests use.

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

}  // namespace vantrel::testing
