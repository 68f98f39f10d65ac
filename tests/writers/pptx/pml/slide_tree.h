#pragma once

// A slide built by hand through the element model the way the slide
// builder builds one: a text box, a freeform shape, a picture, a group and
// a 2 x 2 table in the shape tree of "p:sld".

#include "writers/ooxml/xml_document.h"

namespace vantrel::testing {

struct SlideTreeContent {
  bool pictureAndGroup = true;  // the picture needs an image relationship
};

// Fills `document` with the declaration and the "p:sld" root.
void BuildSlideTree(CXmlDocument& document, const SlideTreeContent& content);

// Geometry of the items, in EMU, for the checks on the rendered slide.
struct SlideBox {
  int64_t x, y, cx, cy;
};
inline constexpr SlideBox kTextBoxBox{720000, 360000, 8640000, 720000};
inline constexpr SlideBox kFreeformBox{720000, 1440000, 3600000, 3240000};
inline constexpr SlideBox kTableBox{5040000, 1440000, 4320000, 2160000};

}  // namespace vantrel::testing
