#pragma once

// CGridBorder: the look of one cell side of a styled grid (drawn or not,
// dash style, width, colour); CGridVertexBorders, the two sides that leave
// one grid vertex (right along its row edge, up along its column edge);
// and the dash style of a dash array.

#include <cstdint>
#include <vector>

// Sides of a cell position.
enum GridBorderSide : int32_t {
  kBorderLeft = 0,
  kBorderBottom = 1,
  kBorderRight = 2,
  kBorderTop = 3,
};

struct CGridBorder {
  // 1 when a ruling line covers the piece.
  uint8_t drawn = 0;
  // 0 solid; 1 to 4 by the dash pattern (DashStyleOf).
  int32_t dashStyle = 0;
  float width = 1.0f;
  // ARGB, alpha in the top byte.
  uint32_t color = 0xFF000000;
  bool operator==(const CGridBorder& other) const = default;
};

struct CGridVertexBorders {
  // The piece along the vertex's row edge to the next column edge.
  CGridBorder horizontal;
  // The piece along the vertex's column edge to the next row edge.
  CGridBorder vertical;
};

// The dash style of a dash array: 0 solid; 1 long dashes of two entries;
// 2 dots; 3 dashes of three or four entries (or one entry of 2 to 8);
// 4 dash-dot patterns of five or six entries (or one entry of 8 or more).
int32_t DashStyleOf(const std::vector<float>& dashes);
