#pragma once

#include <cstddef>

// Limits of the page model for hostile input.

namespace hwpx_iterator {

// Deepest page-model tree (groups in groups) that bounds updates and the
// section builder walk; deeper items are skipped.
inline constexpr int kMaxPageTreeDepth = 256;

// Longest text note and most notes a pending page takes.
inline constexpr size_t kMaxTextNoteLength = size_t{1} << 20;
inline constexpr size_t kMaxTextNotes = 100000;

}  // namespace hwpx_iterator
