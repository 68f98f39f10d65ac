#pragma once

// Rewrites of an embedded JBIG2 stream made before it is decoded: a last
// segment cut short gets the length of the bytes present, and regions the
// page cannot show or whose declared size the data cannot back are cut or
// left out.

#include <cstddef>
#include <cstdint>
#include <vector>

// A field of a stream to rewrite: where it is and its new value.
struct CJbig2SegmentPatch {
  size_t offset;
  uint32_t value;
  bool byte;  // a segment's flags byte, else a 32-bit field
};

// Offset of the data-length field of a segment whose data the stream cuts
// short, or 0 when every segment is complete (or the headers cannot be read).
size_t FindJbig2CutSegment(const uint8_t* data, size_t size, uint32_t* available);

// Patches that keep immediate regions of known length to the page of known
// size they are drawn on. A region reaching below a page of known height is
// cut at the page's bottom (at least one row kept): each row decodes from
// the rows above it only, and the rows below are never seen. A region still
// holding over four times its pixels on the page (or 16 Mi when that is
// more) is left out, as are a pattern dictionary of over 16 Mi pixels and a
// text region that declares more symbol instances than its data can code.
// A tiny stream can declare a region of billions of pixels or instances
// that would take minutes to decode, and its width cannot be cut. A
// segment is left out by turning its type (the flags byte's low six bits)
// into a reserved one, which the decoder skips. `*decodeBudget` is set to
// the bytes the decode may allocate in all: four times the bitmap of the
// page declared (as tall as wide when its height is not known), or
// kMinJbig2DecodeBytes when that is more or no page is declared.
std::vector<CJbig2SegmentPatch> FindJbig2RegionPatches(const uint8_t* data, size_t size, uint64_t* decodeBudget);

// Applies the patches to *patched, which holds a copy of the data unless it
// already does; nothing without patches. Throws std::bad_alloc.
void ApplyJbig2Patches(const std::vector<CJbig2SegmentPatch>& patches, const uint8_t* data, size_t size,
                       std::vector<uint8_t>* patched);
