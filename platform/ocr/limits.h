#pragma once

// Limits of the OCR engine framework against hostile inputs.

#include <cstdint>

namespace ocr {

// The most pixels of one page image the engine recognises: a bitmap or an
// image file above it is refused with kOcrOutOfMemory; a PDF page is
// rendered at the highest resolution (at most the one asked for) that
// stays within it.
inline constexpr int64_t kMaxOcrPagePixels = int64_t{64} << 20;
// The widest and tallest page image, in pixels.
inline constexpr int32_t kMaxOcrPageSide = 32767;
// The most pages one document holds.
inline constexpr int32_t kMaxOcrDocumentPages = 100000;
// The longest engine string, in code units.
inline constexpr uint32_t kMaxOcrStringLength = uint32_t{1} << 26;
// Resolutions a page is rendered or read at, in dots per inch; an image
// file without one is read at kDefaultOcrResolution.
inline constexpr int32_t kMinOcrResolution = 1;
inline constexpr int32_t kMaxOcrResolution = 2400;
inline constexpr int32_t kDefaultOcrResolution = 300;
// The most separators, blocks or characters one page's layout holds.
inline constexpr int32_t kMaxOcrLayoutItems = 1 << 22;

}  // namespace ocr
