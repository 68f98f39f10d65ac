#pragma once

// The ICC profiles that converted documents embed, generated at build time:
// the sRGB display profile of the output intent, a gray input profile
// (D50, gamma 2.2) and a CMYK output profile with a Lab connection space.

#include <cstddef>

extern const unsigned char kPdfARgbProfile[];
extern const size_t kPdfARgbProfileSize;
extern const unsigned char kPdfACmykProfile[];
extern const size_t kPdfACmykProfileSize;
extern const unsigned char kPdfAGrayProfile[];
extern const size_t kPdfAGrayProfileSize;
