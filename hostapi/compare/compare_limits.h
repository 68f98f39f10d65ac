#pragma once

// Bounds the comparison keeps on what a compared document can make it do.

#include <cstddef>
#include <cstdint>

namespace textedit::compare {

// The rows of a page's render signature.
inline constexpr uint32_t kMaxSignatureRows = 256;
// The columns of a page's render signature: a page far wider than high
// gets no signature rather than a huge bitmap.
inline constexpr uint32_t kMaxSignatureColumns = 16384;
// The nesting of form XObjects the page walk follows.
inline constexpr int kMaxFormDepth = 32;
// The form drawings one page walk enters, all depths together: forms that
// draw each other many times over (a fan-out doubling at every level) stop
// there rather than multiplying the walk and its text pages.
inline constexpr size_t kMaxFormDraws = 4096;

// Steps (pair tests and passed-over matched paths) the exact and the
// similar path pass may take in one list; once spent, the paths left
// unmatched become deletes and inserts.
inline constexpr uint64_t kMaxPathPairTests = uint64_t{1} << 24;

// Provisional groups the changed-pixel clustering may make; beyond it the
// changed pixels are reported as one region, their bounding box.
inline constexpr size_t kMaxImageDiffLabels = size_t{1} << 20;

// Regions the region merge works on; more regions are reported as one
// region, the bounding box of all changed pixels.
inline constexpr size_t kMaxImageDiffRegions = 4096;

}  // namespace textedit::compare
