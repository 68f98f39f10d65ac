#pragma once

// hp:pic: a picture in a run, anchored to its paragraph, referring to its
// BinData file by manifest id.

#include <cstdint>
#include <string>

#include "writers/hwpx/owpml/element.h"

namespace hwpx::owpml {

// What one hp:pic shows: its size in HWPUNIT, the image's pixel size, its
// picture number and z-order.
struct PicValues {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t pixelWidth = 0;
  uint32_t pixelHeight = 0;
  std::string number;
  int32_t zOrder = 0;
  // The bounds were square (textWrap SQUARE, else TIGHT).
  bool square = false;
};

class CPic : public CElement {
 public:
  using CElement::CElement;
  // The attributes and the fifteen children of the picture.
  void Write(const PicValues& values) const;
};

}  // namespace hwpx::owpml
