#pragma once

// CPdfiumCMapProgramReader: walks a CMap program (an embedded CMap or a
// ToUnicode stream) and reports the definitions CMaps are made of to a
// visitor, in program order. Malformed entries are skipped; the walk stops
// at the end of the data.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A character code as a CMap writes it: its value and its length in bytes.
struct PdfiumCMapCode {
  uint32_t value = 0;
  int size = 0;
};

class IPdfiumCMapVisitor {
 public:
  virtual ~IPdfiumCMapVisitor() = default;
  // "/Name usecmap".
  virtual void OnUseCMap(const std::string& name) {}
  // "/CMapName /Name def".
  virtual void OnCMapName(const std::string& name) {}
  // "/WMode n def".
  virtual void OnWMode(int64_t mode) {}
  // The Registry, Ordering or Supplement entry of CIDSystemInfo.
  virtual void OnRegistry(const std::string& registry) {}
  virtual void OnOrdering(const std::string& ordering) {}
  virtual void OnSupplement(int64_t supplement) {}
  // One codespace range; low and high have equal lengths of 1 to 4 bytes.
  virtual void OnCodespaceRange(const std::string& low, const std::string& high) {}
  // cidrange and cidchar entries (a cidchar has low == high).
  virtual void OnCidRange(PdfiumCMapCode low, PdfiumCMapCode high, int64_t cid) {}
  // notdefrange and notdefchar entries.
  virtual void OnNotdefRange(PdfiumCMapCode low, PdfiumCMapCode high, int64_t cid) {}
  // bfchar entries, and bfrange entries with one target: codes low..high
  // map to the target with its last character advanced by (code - low).
  // `isName` marks a target given as a glyph name instead of UTF-16BE bytes.
  virtual void OnBfRange(PdfiumCMapCode low, PdfiumCMapCode high, const std::string& target, bool isName) {}
  // bfrange entries with an array of targets, one per code from low.
  virtual void OnBfRangeArray(PdfiumCMapCode low, PdfiumCMapCode high, const std::vector<std::string>& targets) {}
};

class CPdfiumCMapProgramReader {
 public:
  // Walks the program, calling the visitor for each definition.
  static void Read(std::span<const uint8_t> program, IPdfiumCMapVisitor& visitor);
};
