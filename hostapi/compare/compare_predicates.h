#pragma once

// The hashing and tolerance tests that the comparison items share. Every
// tolerance test is strict: a difference must be smaller than the
// tolerance.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/public/pdf_geometry.h"

namespace textedit::compare {

// A point of a path with its segment flag.
struct CComparePoint {
  float x = 0;
  float y = 0;
  int32_t flag = 0;
};

// h = rotl(h, 7) + (signed byte) over the bytes; 0 for no data.
uint32_t HashBytes(const void* data, size_t length);
// HashBytes's step over the first `width` bytes of each of `rows` rows
// `stride` bytes apart; 0 when the data, width or row count is 0.
uint32_t HashByteBlock(const void* data, size_t width, size_t stride, size_t rows);
// (b + 2) * b - a when a <= b, else a * a + b, in unsigned 32-bit.
uint32_t PairHash(int32_t a, uint32_t b);

bool NearlyEqual(float a, float b, float tolerance);
bool PointsNearlyEqual(const CComparePoint& a, const CComparePoint& b, float tolerance);
// Both coordinates within 0.0005.
bool PointsNearlyEqualFine(const PdfPoint& a, const PdfPoint& b);
// Lefts, tops, widths and heights each within the tolerance.
bool RectsNearlyEqual(const PdfRect& a, const PdfRect& b, float tolerance);
// a and d within 0.0005; b, c, e and f within 0.05.
bool MatricesNearlyEqual(const PdfMatrix& a, const PdfMatrix& b);
// Counts the values of `b` (with repetitions) found in `a` within the range
// both span; true when 3 x count > 2 x |b|. Both lists ascending; false when
// either is empty.
bool SortedHashOverlap(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

}  // namespace textedit::compare
