/*
 * Supplies the byte hashes, the mixing of two integers into one, and the strict tolerance tests
 * from which items build their hashes and equality answers. The functions keep no state. Hashes
 * and tolerances are independent, so values that pass a tolerance test may still hash differently.
 */
#include "hostapi/compare/compare_predicates.h"

#include <algorithm>
#include <cmath>

namespace textedit::compare {
namespace {

// The byte is sign-extended, so 0xFF subtracts one: h = 1 rotates to 128 and becomes 127.
uint32_t HashStep(uint32_t h, uint8_t byte) {
  const uint32_t rotated = (h << 7) | (h >> 25);
  return rotated + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte)));
}

}  // namespace

uint32_t HashBytes(const void* data, size_t length) {
  if (!data || length == 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t h = 0;
  for (size_t i = 0; i < length; ++i) h = HashStep(h, bytes[i]);
  return h;
}

// Bytes between width and stride are skipped, so row padding cannot change the hash.
uint32_t HashByteBlock(const void* data, size_t width, size_t stride, size_t rows) {
  if (!data || width == 0 || rows == 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t h = 0;
  for (size_t row = 0; row < rows; ++row) {
    const uint8_t* line = bytes + row * stride;
    for (size_t i = 0; i < width; ++i) h = HashStep(h, line[i]);
  }
  return h;
}

// The 64-bit comparison puts a negative a below every b. The order of the arguments matters: (3,
// 5) gives 7 * 5 - 3 = 32, (5, 3) gives 25 + 3 = 28.
uint32_t PairHash(int32_t a, uint32_t b) {
  const uint32_t ua = static_cast<uint32_t>(a);
  if (static_cast<int64_t>(a) <= static_cast<int64_t>(b)) return (b + 2) * b - ua;
  return ua * ua + b;
}

// A NaN on either side makes the comparison false, so it equals nothing, itself included.
bool NearlyEqual(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

bool PointsNearlyEqual(const CComparePoint& a, const CComparePoint& b, float tolerance) {
  return NearlyEqual(a.x, b.x, tolerance) && NearlyEqual(a.y, b.y, tolerance) && a.flag == b.flag;
}

bool PointsNearlyEqualFine(const PdfPoint& a, const PdfPoint& b) {
  return NearlyEqual(a.x, b.x, 0.0005f) && NearlyEqual(a.y, b.y, 0.0005f);
}

bool RectsNearlyEqual(const PdfRect& a, const PdfRect& b, float tolerance) {
  return NearlyEqual(a.left, b.left, tolerance) && NearlyEqual(a.top, b.top, tolerance) &&
         NearlyEqual(a.right - a.left, b.right - b.left, tolerance) &&
         NearlyEqual(a.top - a.bottom, b.top - b.bottom, tolerance);
}

bool MatricesNearlyEqual(const PdfMatrix& a, const PdfMatrix& b) {
  return NearlyEqual(a.a, b.a, 0.0005f) && NearlyEqual(a.d, b.d, 0.0005f) && NearlyEqual(a.b, b.b, 0.05f) &&
         NearlyEqual(a.c, b.c, 0.05f) && NearlyEqual(a.e, b.e, 0.05f) && NearlyEqual(a.f, b.f, 0.05f);
}

// Sorted input lets front and back serve as minimum and maximum. The share is measured against b
// alone, so swapping the lists can change the answer. With a = {1, 4, 6, 9}, b = {4, 6, 7} has two
// hits and 6 > 6 fails; b = {4, 6, 9} has three and 9 > 6 holds.
bool SortedHashOverlap(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.empty() || b.empty()) return false;
  const uint32_t low = std::max(a.front(), b.front());
  const uint32_t high = std::min(a.back(), b.back());
  uint64_t count = 0;
  for (uint32_t value : b) {
    if (value < low || value > high) continue;
    if (std::binary_search(a.begin(), a.end(), value)) ++count;
  }
  return 3 * count > 2 * static_cast<uint64_t>(b.size());
}

}  // namespace textedit::compare
