#pragma once

#include <cstdint>

#include "platform/image/pixel_image.h"

// Row helpers shared by the encoders, which all write the picture from its
// top row down whatever the image's row order.
namespace image {

// The stored row that holds picture row r (r = 0 is the top).
int StoredRow(const PixelImage& image, int picture_row);

// Picture row r as R, G, B bytes, Width() * 3 of them.
void PictureRowRgb(const PixelImage& image, int picture_row, uint8_t* rgb);

// Picture row r as R, G, B, A bytes (A 255 without an alpha plane).
void PictureRowRgba(const PixelImage& image, int picture_row, uint8_t* rgba);

// Picture row r as grey bytes: the red value of each pixel, meant for
// images whose colours are all grey.
void PictureRowGray(const PixelImage& image, int picture_row, uint8_t* gray);

// True when every colour the image can hold is grey: an indexed image whose
// palette holds only greys.
bool HasOnlyGrays(const PixelImage& image);

// Pixels per metre for a resolution in dots per inch, and back (0 gives 0).
uint32_t DpiToPixelsPerMeter(int dpi);
int PixelsPerMeterToDpi(uint32_t pixels_per_meter);

}  // namespace image
