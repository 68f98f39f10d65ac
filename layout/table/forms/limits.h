#pragma once

// Caps that form-field recognition applies to hostile pages. A page that
// reaches one of them is recognised as far as the cap allows: further
// text or fields are left out, never an error.

#include <cstddef>
#include <cstdint>

namespace form_limits {

// Text segments one run keeps; further text objects give no segments
// (every insertion walks the ordered list, so the cap bounds the run).
inline constexpr size_t kMaxSegments = 20000;
// Underscore runs one run keeps.
inline constexpr size_t kMaxUnderscoreRuns = 20000;
// Records one field list takes; further fields of that kind are dropped.
inline constexpr size_t kMaxFieldsPerList = 5000;
// Form XObjects nested inside one another that the text walk enters.
inline constexpr int kMaxFormDepth = 32;
// The largest character index a segment's character range can hold (16
// bits per end, 0xFFFF meaning "to the end"); a segment starting beyond it
// is not kept, one ending beyond it is cut there.
inline constexpr uint32_t kMaxRangeIndex = 0xFFFE;
// A label or cell text stops growing once it is longer than this.
inline constexpr size_t kMaxCellText = 56;

}  // namespace form_limits
