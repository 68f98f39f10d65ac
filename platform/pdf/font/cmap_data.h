#pragma once

// The embedded predefined CMaps and CID -> Unicode tables, generated at
// build time by platform/pdf/tools/gen_cmaps.py (the stream layout is
// described there). Each entry points at one zlib stream in the blob.

#include <cstddef>
#include <cstdint>

#include "platform/pdf/font/pdfium_cid_collection.h"

// One predefined CMap.
struct PdfiumPredefinedCMapRecord {
  const char* name;
  PdfiumCidCollection collection;
  uint8_t wmode;        // 0 horizontal, 1 vertical
  int16_t parent;       // index of the CMap it names with usecmap, -1 for none
  uint16_t supplement;  // CIDSystemInfo Supplement
  uint32_t offset;      // of its zlib stream in the blob
  uint32_t size;        // compressed bytes
  uint32_t rawSize;     // bytes once inflated
};

// One collection's CID -> Unicode table.
struct PdfiumCidUnicodeRecord {
  PdfiumCidCollection collection;
  uint16_t supplement;
  uint32_t offset;
  uint32_t size;
  uint32_t rawSize;
};

// Collections GB1, CNS1, Japan1, Korea1 in that order, each collection's
// CMaps together.
extern const PdfiumPredefinedCMapRecord kPdfiumPredefinedCMaps[];
extern const size_t kPdfiumPredefinedCMapCount;
// One table per collection, in collection order.
extern const PdfiumCidUnicodeRecord kPdfiumCidUnicodeTables[];
extern const size_t kPdfiumCidUnicodeTableCount;

// The blob of zlib streams.
const uint8_t* PdfiumCMapBlob();
size_t PdfiumCMapBlobSize();
