#pragma once

#include <cstddef>
#include <cstdint>

// Limits that keep hostile image files and sizes from exhausting memory or
// time. Every allocation and decode of the image kit checks against these.
namespace image {

// Widest and tallest image the kit creates or decodes, in pixels.
inline constexpr int kMaxImageSide = 65535;

// Largest pixel buffer (rows plus alpha plane) the kit allocates, in bytes.
inline constexpr uint64_t kMaxImageBytes = uint64_t{1} << 30;

// Largest encoded file the kit reads from disk, in bytes.
inline constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;

// Most scans a progressive JPEG may have before decoding gives up; real
// files have about ten, crafted ones millions.
inline constexpr int kMaxJpegScans = 1000;

// Largest single PNG chunk (text, ICC profile, ...) libpng may buffer.
inline constexpr size_t kMaxPngChunkBytes = size_t{64} << 20;

// Largest filtered RGB rows (3 x width + 1 bytes a row) the PNG encoder
// deflates in one piece; larger images stream a block of rows at a time,
// so the copy of their rows never doubles their memory.
inline constexpr uint64_t kMaxPngWholeDeflateBytes = uint64_t{128} << 20;

// Bytes of deflate buffers all threads together keep between images, each
// thread the ones it used last; beyond it a thread keeps its compressor
// only, however many threads encode.
inline constexpr size_t kMaxThreadDeflateBytes = size_t{128} << 20;

// Palette entries of an indexed image.
inline constexpr int kMaxPaletteSize = 256;

}  // namespace image
