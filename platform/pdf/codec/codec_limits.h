#pragma once

#include <cstddef>
#include <cstdint>

// Limits the generic stream filters apply to hostile input.

// Largest decoded stream, in bytes, that a filter or filter chain produces.
inline constexpr uint64_t kPdfiumMaxDecodedStreamSize = 256ull * 1024 * 1024;

// Most filters one stream may name.
inline constexpr size_t kPdfiumMaxFilterChain = 8;

// Most colour components a predictor row may carry.
inline constexpr int kPdfiumMaxColorComponents = 32;
