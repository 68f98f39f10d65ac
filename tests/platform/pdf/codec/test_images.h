#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Synthetic pictures and comparisons for the image codec tests.
namespace vantrel::testing {

// A smooth gradient with a checker overlay, `components` bytes per pixel,
// rows `stride` bytes apart (padding bytes 0xEE).
std::vector<uint8_t> GradientPattern(int width, int height, int components, int stride);

// A gentle gradient without edges, `components` bytes per pixel, no row
// padding: what lossy coders keep within a few levels.
std::vector<uint8_t> SmoothPattern(int width, int height, int components);

// Largest difference between two sample buffers over `row_bytes` of each of `height` rows.
int MaxSampleDifference(const std::vector<uint8_t>& a, size_t a_stride, const std::vector<uint8_t>& b,
                        size_t b_stride, size_t row_bytes, int height);

// A 1-bit picture (1 = set, most significant bit first) with text-like
// strokes, long runs and isolated pixels: what fax and JBIG2 coders meet in scans.
std::vector<uint8_t> BilevelPattern(int width, int height, size_t stride, uint32_t seed);

}  // namespace vantrel::testing
