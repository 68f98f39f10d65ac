#pragma once

// DocxPageSetup: the page setup that the pages of one document share, made
// by the first page and copied into every section (lengths in twentieths of
// a point).

#include <cstdint>

struct DocxPageSetup {
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t header = 0;
  int32_t footer = 0;
  int32_t gutter = 0;
  // An ST_TextDirection index; 1 ("lrTb") writes no text direction.
  int32_t textDirection = 1;
};
