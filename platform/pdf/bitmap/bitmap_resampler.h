#pragma once

// Resampling behind CPdfiumBitmap::StretchTo: nearest sampling keeps the
// source's pixel bytes; the interpolating filters (box, bilinear, Keys
// bicubic with a = -0.5) widen with the reduction factor, so downscaling
// averages instead of skipping samples. Edges repeat.

#include <cstdint>
#include <memory>

class CPdfiumBitmap;

// A width x height copy of `source` resampled with a pdfium_stretch flag;
// null when the new bitmap cannot be made.
std::unique_ptr<CPdfiumBitmap> PdfiumResampleBitmap(const CPdfiumBitmap& source, int width, int height,
                                                    uint32_t flags);
