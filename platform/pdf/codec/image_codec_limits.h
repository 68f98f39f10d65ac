#pragma once

#include <cstddef>
#include <cstdint>

// Caps the image codecs apply to sizes read from untrusted image data. Every
// decoder checks the size its header announces against them before it
// allocates pixels or asks a library to decode.

// Largest decoded image buffer (pixels of all components, alpha included).
inline constexpr uint64_t kPdfiumMaxImageBytes = uint64_t{1} << 30;

// Largest width or height of an image, in pixels.
inline constexpr uint32_t kPdfiumMaxImageDimension = 1u << 20;

// Working memory a codec library may use beside the output (coefficient
// buffers of progressive JPEG, JPEG 2000 tile planes, JBIG2 segments).
inline constexpr uint64_t kPdfiumMaxCodecMemory = uint64_t{2} << 30;

// Most scans a progressive JPEG may have; a few hundred already means hostile data.
inline constexpr int kPdfiumMaxJpegScans = 1000;

// Most components of a JPEG 2000 image (colour channels plus alpha).
inline constexpr int kPdfiumMaxJpxComponents = 32;

// Most rows a CCITT fax stream decodes to.
inline constexpr int kPdfiumMaxCcittRows = 1000000;
