#pragma once

// Conversions between platform bitmaps and cairo image surfaces. cairo
// holds colour as premultiplied ARGB32 (or RGB24 without alpha) in native
// words, masks as A8; bitmaps hold their own formats.

#include "platform/pdf/render/cairo_types.h"

class CPdfiumBitmap;

// A new image surface with the bitmap's pixels: A8 for mask formats (the
// coverage), ARGB32 premultiplied for every other format. Null when cairo
// cannot make it. The caller destroys it.
cairo_surface_t* PdfiumCreateSurfaceFromBitmap(const CPdfiumBitmap& bitmap);

// Copies the bitmap's pixels into an image surface of the same size
// (ARGB32, RGB24 or A8); nothing for other surfaces or sizes.
void PdfiumCopyBitmapToSurface(const CPdfiumBitmap& bitmap, cairo_surface_t* surface);

// Writes an image surface's pixels (ARGB32, RGB24 or A8, the same size)
// into the bitmap in the bitmap's format: colour is unpremultiplied, gray
// formats take (299 r + 587 g + 114 b) / 1000, masks take the alpha.
void PdfiumCopySurfaceToBitmap(cairo_surface_t* surface, CPdfiumBitmap* bitmap);
