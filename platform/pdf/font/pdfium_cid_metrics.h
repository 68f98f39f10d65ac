#pragma once

// CPdfiumCidMetrics: the widths of a CIDFont by CID: W with its DW
// default, and the vertical metrics W2 with their DW2 default. Entries
// keep their range form; where ranges overlap, the first entry wins. Each
// array is read up to pdfium_limits::kMaxWidthEntries expanded CIDs, and
// the rest of it is ignored.

#include <cstdint>
#include <vector>

#include "platform/pdf/font/pdfium_code_range_map.h"

class CPdfiumArray;

// The vertical metrics of one CID, in thousandths of text space: the
// vertical advance (negative: the pen moves down) and the position vector
// from the horizontal origin to the vertical one.
struct PdfiumVertMetrics {
  int advance = -1000;
  int vx = 0;
  int vy = 880;
};

class CPdfiumCidMetrics {
 public:
  // Reads W (may be null) with the default width DW.
  void LoadWidths(const CPdfiumArray* w, int defaultWidth);
  // Reads W2 (may be null) and DW2 ([vy advance], default [880 -1000]).
  void LoadVertMetrics(const CPdfiumArray* w2, const CPdfiumArray* dw2);

  // The width of a CID: its W entry, else DW.
  int GetWidth(uint16_t cid) const;
  // True when W gives the CID a width.
  bool HasWidth(uint16_t cid) const { return widths_.Find(cid) != nullptr; }
  // The vertical metrics: the CID's W2 entry, else DW2 with vx half the
  // CID's width.
  PdfiumVertMetrics GetVertMetrics(uint16_t cid) const;

  int GetDefaultWidth() const { return defaultWidth_; }
  // The number of CIDs the arrays' entries cover (up to the limit each).
  size_t GetWidthEntryCount() const { return widthEntries_; }
  size_t GetVertEntryCount() const { return vertEntries_; }

 private:
  // One entry of W or W2: a range with one value (set) or a list of
  // values starting at `first`.
  struct Segment {
    uint32_t first = 0;
    bool list = false;
    uint32_t start = 0;  // index into the value table
  };

  // Widths: one value per CID; W2: three.
  static void Read(const CPdfiumArray& array, size_t valuesPerCid, std::vector<Segment>* segments,
                   std::vector<int>* values, CPdfiumCodeRangeMap* map, size_t* expanded);
  // The values of a CID from a map built by Read; null when none.
  static const int* Lookup(const CPdfiumCodeRangeMap& map, const std::vector<Segment>& segments,
                           const std::vector<int>& values, size_t valuesPerCid, uint16_t cid);

  int defaultWidth_ = 1000;
  std::vector<Segment> widthSegments_;
  std::vector<int> widthValues_;
  CPdfiumCodeRangeMap widths_;
  size_t widthEntries_ = 0;

  PdfiumVertMetrics defaultVert_;
  std::vector<Segment> vertSegments_;
  std::vector<int> vertValues_;
  CPdfiumCodeRangeMap verts_;
  size_t vertEntries_ = 0;
};
