#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Compresses data into a zlib (RFC 1950) stream at level -1 (zlib's default)
// to 9. False, with *out cleared, for a level outside that range or when
// zlib fails.
bool PdfiumFlateEncode(const uint8_t* data, size_t size, std::vector<uint8_t>* out, int level = -1);

// Applies a PNG predictor to rows of `columns` pixels of `colors` components
// of `bitsPerComponent` bits, then compresses as PdfiumFlateEncode does.
// Predictor 10 to 14 gives every row the filter type predictor - 10 (None,
// Sub, Up, Average, Paeth); 15 picks per row the type whose output has the
// smallest sum of absolute values. A short last row is predicted as far as
// it goes. False, with *out cleared, for a predictor outside 10 to 15, row
// parameters out of range, or a zlib failure.
bool PdfiumFlateEncodeWithPredictor(const uint8_t* data, size_t size, int predictor, int colors,
                                    int bitsPerComponent, int columns, std::vector<uint8_t>* out);
