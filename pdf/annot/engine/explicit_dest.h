#pragma once

// Reads an explicit destination array ([page /XYZ left top zoom] and the
// other fit modes) into a destination record, the page dictionary turned
// into a page number of the engine document.

#include <cstddef>
#include <cstdint>
#include <vector>

class CEngineDocument;
class CPdfiumArray;

struct ExplicitDestRecord {
  // 1 XYZ, 2 Fit, 3 FitH, 4 FitV, 5 FitR, 6 FitB, 7 FitBH, 8 FitBV.
  uint32_t mode = 0;
  // Counted from 1; 0 when the page is not found.
  uint64_t page = 0;
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float zoom = 0.0f;
};

// Fills `record` from `dest`: unchanged for fewer than two elements; the
// page always when element 0 resolves; mode and numbers only for a known
// fit name (numbers past the end read 0).
void ReadExplicitDest(ExplicitDestRecord* record, const CPdfiumArray* dest, CEngineDocument* document);
// Every element read as a number (0 for others).
std::vector<float> GetArrayNumbers(const CPdfiumArray* array);
// Element `index`, 0 past the end.
float GetNumberAt(const std::vector<float>& numbers, size_t index);
