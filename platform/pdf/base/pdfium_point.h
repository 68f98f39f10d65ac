#pragma once

// CPdfiumPoint: a point or a vector of two floats.

struct CPdfiumPoint {
  float x = 0.0f;
  float y = 0.0f;

  constexpr CPdfiumPoint() = default;
  constexpr CPdfiumPoint(float px, float py) : x(px), y(py) {}

  constexpr bool operator==(const CPdfiumPoint& other) const = default;
  constexpr CPdfiumPoint operator+(const CPdfiumPoint& o) const { return {x + o.x, y + o.y}; }
  constexpr CPdfiumPoint operator-(const CPdfiumPoint& o) const { return {x - o.x, y - o.y}; }
};
