#pragma once

// Bounds of the PDF/A conversion on hostile input.

#include <cstddef>
#include <cstdint>

// A Metadata stream is read only when its stored data is at most 10 MiB.
inline constexpr int64_t kPdfAMaxMetadataStoredSize = 0xA00000;
// Its decoded packet may not grow past 64 MiB.
inline constexpr size_t kPdfAMaxMetadataDecodedSize = size_t{64} << 20;

// The most actions filtered for one action entry, and the deepest Next
// nesting followed; a chain that goes on is cut there.
inline constexpr size_t kPdfAMaxActionVisits = 65536;
inline constexpr size_t kPdfAMaxActionDepth = 256;
// The deepest outline nesting walked.
inline constexpr size_t kPdfAMaxOutlineDepth = 256;
// The most page-tree levels above a page whose resources are looked at.
inline constexpr size_t kPdfAMaxPageTreeDepth = 256;
// The deepest nesting of direct objects the object sweep descends into.
inline constexpr size_t kPdfAMaxSweepDepth = 512;
// The deepest nesting of colour spaces converted (Indexed bases, alternate
// spaces, DeviceN colorants); a deeper chain fails the conversion.
inline constexpr uint32_t kPdfAMaxColorSpaceDepth = 32;
// An ICC profile stream is tested only when it decodes to at most 16 MiB;
// a larger one counts as a profile that cannot be opened.
inline constexpr size_t kPdfAMaxIccProfileSize = size_t{16} << 20;
// The highest CID a width run reaches: real fonts stay below 65,536, and a
// hostile W range is cut there.
inline constexpr uint32_t kPdfAMaxCid = 65535;
// A Type 3 glyph procedure is rewritten only when it decodes to at most
// 16 MiB.
inline constexpr size_t kPdfAMaxGlyphProcedureSize = size_t{16} << 20;
