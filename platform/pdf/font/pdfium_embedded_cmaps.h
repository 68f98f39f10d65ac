#pragma once

// CPdfiumEmbeddedCMaps: the predefined CJK CMaps and CID -> Unicode tables
// built into the library, one set per collection (GB1, CNS1, Japan1,
// Korea1). A set is usable once loaded: the library loads all four at
// start (CPdfiumCMapModule) and unloads them at stop. Loading is cheap:
// the CID -> Unicode table is decoded by the first lookup that needs it
// and CMaps are inflated on first use, both then shared; a CMap handed out stays valid after its set is
// unloaded. The host serialises starts and stops with other calls; lookups
// may run on any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/font/pdfium_cid_collection.h"

class CPdfiumCMap;

class CPdfiumEmbeddedCMaps {
 public:
  // Loads a collection's set: its CID -> Unicode table on the first
  // lookup, its CMaps on first use. True when the set is loaded (also when
  // it already was); false for kUnknown and kIdentity, or when the
  // built-in data lies outside the blob. A table that later fails to
  // decode leaves the set loaded and answering nothing.
  static bool LoadEmbeddedCMaps(PdfiumCidCollection collection);
  // Unloads one set, freeing its tables and cached CMaps.
  static void UnloadEmbeddedCMaps(PdfiumCidCollection collection);
  // True while the collection's set is loaded.
  static bool IsLoaded(PdfiumCidCollection collection);

  // Identity-H, Identity-V (always available) or a predefined CMap of a
  // loaded set, by exact name; null for other names and unloaded sets.
  static std::shared_ptr<const CPdfiumCMap> GetPredefinedCMap(std::string_view name);

  // The Unicode text of a CID of a loaded collection (usually one code
  // point, sometimes a sequence); empty when the CID has none or the set
  // is not loaded.
  static std::u32string UnicodeFromCid(PdfiumCidCollection collection, uint16_t cid);
  // The lowest CID whose text is exactly this one code point; 0 when none
  // (or the set is not loaded).
  static uint16_t CidFromUnicode(PdfiumCidCollection collection, char32_t unicode);
  // Every CID whose text is exactly this one code point, lowest first;
  // empty when none (or the set is not loaded).
  static std::vector<uint16_t> CidsFromUnicode(PdfiumCidCollection collection, char32_t unicode);
  // The highest CID with a Unicode text plus one; 0 when not loaded.
  static uint32_t GetCidCount(PdfiumCidCollection collection);
};
