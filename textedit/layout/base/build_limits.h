#pragma once

// Caps of the text-editing engine's page build and line edits on hostile
// pages.

#include <cstddef>
#include <cstdint>

namespace textedit {

// More ruling records than this in the grid analyser's two lists make a
// page crowded: its grid analysis stops early, and it gets neither framed
// regions nor decoration lines.
inline constexpr size_t kMaxBuildRulings = 10000;
// Forms nested in one another that the image collection enters.
inline constexpr int kMaxImageFormDepth = 32;
// Forms nested in one another that a text area's walk over the objects
// under the area enters.
inline constexpr int kMaxAreaFormDepth = 32;
// Spaces one space text holds; a wider gap gets this many.
inline constexpr uint32_t kMaxSpaceCount = 4096;
// Text objects, and character boxes over all of them (some 24 bytes
// each), that one thread keeps between measures (char_box_cache.h); when
// either is full, the less recently used half goes. A larger object is
// measured afresh each time.
inline constexpr size_t kMaxCachedCharBoxObjects = 4096;
inline constexpr size_t kMaxCachedCharBoxes = 1 << 20;

}  // namespace textedit
