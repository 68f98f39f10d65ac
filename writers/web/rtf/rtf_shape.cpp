/*
 * Supplies the pieces from which the shape classes assemble their text, all appended to one
 * string. The box must be set before WriteShapeStart, which prints it and drops earlier text;
 * properties follow, and WriteShapeEnd closes the two groups the start left open.
 */
#include "writers/web/rtf/rtf_shape.h"

#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_random.h"
#include "writers/web/rtf/rtf_units.h"

uint16_t RtfShapeZ(uint64_t order, uint16_t defaultZ) {
  // Order 65541 gives 5, while 65536 has no low bits set and gives the default.
  const auto z = static_cast<uint16_t>(order & 0xFFFF);
  return z ? z : defaultZ;
}

void CRtfShape::WriteShapeStart(uint16_t z) {
  text_.clear();
  z_ = RtfShapeZ(z, defaultZ_);
  // Text boxes, with default 2, thus get multiples of 7 up to 28658.
  const int64_t lid = (static_cast<int64_t>(defaultZ_) + 5) * (random_.Next() % 4095);
  // CRtfSlantedTextBox inserts "grp" after the first six characters, so "\n{\\shp" must stay the
  // opening.
  text_ += "\n{\\shp{\\*\\shpinst\\shpleft" + RtfIntToString(left_) + "\\shptop" + RtfIntToString(top_) +
           "\\shpright" + RtfIntToString(right_) + "\\shpbottom" + RtfIntToString(bottom_) +
           "\n\\shpfhdr0\\shpbxpage\\shpbypage\n\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid" + RtfIntToString(lid);
}

void CRtfShape::WriteSegmentInfo(int32_t vertexCount, bool closed) {
  const int64_t n = vertexCount;
  // The second number counts the values after 16384's separator before it, that one included:
  // three vertices give 7 when open and 8 when closed. Needs at least one vertex.
  text_ += "\n{\\sp{\\sn pSegmentInfo}{\\sv 2;" + RtfIntToString(closed ? 2 * n + 2 : 2 * n + 1) + ";16384;";
  for (int64_t i = 1; i < n; ++i) text_ += "45824;1;";
  text_ += closed ? "45824;24577;32768}}" : "45824;32768}}";
}

void CRtfShape::WriteShapeEnd() { text_ += "\n}}"; }

void CRtfShape::SetBox(float x, float y, float width, float height) {
  left_ = ShapeTwips(x);
  top_ = ShapeTwips(y);
  // Added as double, so the far edge is not rounded to float before it becomes twips.
  right_ = ShapeTwips(static_cast<double>(x) + width);
  bottom_ = ShapeTwips(static_cast<double>(y) + height);
}

// The value is not escaped: callers may pass whole groups, and must escape plain text themselves.
void CRtfShape::AddStringProperty(const char* name, const std::string& value) {
  text_ += "\n{\\sp{\\sn ";
  text_ += name;
  text_ += "}{\\sv ";
  text_ += value;
  text_ += "}}";
}

void CRtfShape::AddIntProperty(const char* name, int64_t value) { AddStringProperty(name, RtfIntToString(value)); }

void CRtfShape::AddPlainBoxProperties() {
  AddIntProperty("fFilled", 0);
  AddIntProperty("fLine", 0);
  AddIntProperty("dxTextLeft", 0);
  AddIntProperty("dyTextTop", 0);
  AddIntProperty("dxTextRight", 0);
  AddIntProperty("dyTextBottom", 0);
}

void CRtfShape::AddVertices(const char* name, const std::vector<RtfPoint>& vertices, const RtfPoint& origin) {
  if (vertices.empty()) return;
  text_ += "\n{\\sp{\\sn ";
  text_ += name;
  text_ += "}{\\sv 8;" + RtfIntToString(static_cast<int64_t>(vertices.size()));
  for (const RtfPoint& v : vertices) {
    // With origin (100, 50), a vertex at (110, 55) is written as (200,100).
    text_ += ";(" + RtfIntToString(ShapeTwips(v.first - origin.first)) + "," +
             RtfIntToString(ShapeTwips(v.second - origin.second)) + ")";
  }
  text_ += "}}";
}
