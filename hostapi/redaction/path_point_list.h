#pragma once

// The point lists the path treatments build: points {x, y, flag} with the
// flags of IPdfPath (6 move-to, 2 line-to, 4 curve point), never with the
// close bit.

#include <cstdint>
#include <vector>

class IPdfPath;

struct RedactionPoint {
  float x = 0;
  float y = 0;
  uint32_t flag = 0;
};

using RedactionPointList = std::vector<RedactionPoint>;

// The points of `path` (its slots 5 to 7 only); false when there is no
// path or it has more points than the treatments take.
bool ReadPathPoints(IPdfPath* path, RedactionPointList* out);
