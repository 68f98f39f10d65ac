#pragma once

// The two-dimensional transform of shapes, pictures, groups and graphic
// frames ("a:xfrm", "p:xfrm").

#include <cstdint>

#include "writers/ooxml/xml_node.h"

namespace dml {

// "a:xfrm" or "p:xfrm". Each child ("a:off", "a:ext", "a:chOff",
// "a:chExt") is made by the first setter that needs it and reused after;
// callers set the offset before the extent and the child offset before the
// child extent, which is the schema order. A value outside its range leaves
// the child without that attribute.
class CTransform2D : public CXmlNode {
 public:
  CTransform2D(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CTransform2D(CXmlDocument* document);

  void SetFlipH(bool value);
  void SetFlipV(bool value);
  // Rotation in 60000ths of a degree, unlimited.
  void SetRot(int32_t value);
  // Extents in EMU, written only inside 0..27273042316900.
  void SetExtCx(int64_t value);
  void SetExtCy(int64_t value);
  // Offsets in EMU, written only inside -27273042329600..27273042316900.
  void SetOffX(int64_t value);
  void SetOffY(int64_t value);
  void SetChOffX(int64_t value);
  void SetChOffY(int64_t value);
  void SetChExtCx(int64_t value);
  void SetChExtCy(int64_t value);
};

}  // namespace dml
