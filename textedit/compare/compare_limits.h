#pragma once

// Bounds the comparison keeps on what a compared document can make it do.

#include <cstdint>

namespace textedit::compare {

// The rows of a page's render signature.
inline constexpr uint32_t kMaxSignatureRows = 256;
// The columns of a page's render signature: a page far wider than high
// gets no signature rather than a huge bitmap.
inline constexpr uint32_t kMaxSignatureColumns = 16384;
// The nesting of form XObjects the page walk follows.
inline constexpr int kMaxFormDepth = 32;

}  // namespace textedit::compare
