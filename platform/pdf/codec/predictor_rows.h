#pragma once

#include <cstddef>
#include <cstdint>

// The shape of one predicted row: bytes per row and bytes per pixel (at
// least 1), from Colors, BitsPerComponent and Columns.
struct PdfiumPredictorRows {
  int colors = 1;
  int bitsPerComponent = 8;
  int columns = 1;
  size_t rowBytes = 0;    // (colors x bits x columns + 7) / 8
  size_t pixelBytes = 1;  // (colors x bits + 7) / 8
};

// Computes the row shape; false when a parameter is out of range (colors 1 to
// the component limit, bits 1, 2, 4, 8 or 16, columns at least 1) or the row
// would exceed maxRowBytes.
bool PdfiumComputePredictorRows(int colors, int bitsPerComponent, int columns, uint64_t maxRowBytes,
                                PdfiumPredictorRows* rows);

// Undoes PNG filter type `tag` (0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth) on
// one row in place; previous is the decoded row above (zeros for the first).
// False for an unknown tag, leaving the row as it was.
bool PdfiumPngUnfilterRow(uint8_t tag, uint8_t* row, const uint8_t* previous, size_t rowBytes,
                          size_t pixelBytes);

// Applies PNG filter type `tag` (0 to 4) to one row: writes the filtered bytes
// of row (with previous, the unfiltered row above) to out.
void PdfiumPngFilterRow(uint8_t tag, const uint8_t* row, const uint8_t* previous, size_t rowBytes,
                        size_t pixelBytes, uint8_t* out);
