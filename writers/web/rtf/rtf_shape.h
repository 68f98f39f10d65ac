#pragma once

// CRtfShape: the RTF text of one floating drawing object ("\shp"),
// anchored to the page, behind the text, positioned absolutely. A shape is
// made for one record, built, and its text copied into the body.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/web/rtf/rtf_elements.h"

class CRtfRandom;

// The z-index a shape of `order` carries: the order's low 16 bits, or
// `defaultZ` where they are 0.
uint16_t RtfShapeZ(uint64_t order, uint16_t defaultZ);

class CRtfShape {
 public:
  // `defaultZ`: 0 pictures and freeforms, 4 lines, 3 table boxes, 2 text
  // boxes. Ids are drawn from `random`.
  CRtfShape(uint16_t defaultZ, CRtfRandom& random) : defaultZ_(defaultZ), random_(random) {}
  virtual ~CRtfShape() = default;
  CRtfShape(const CRtfShape&) = delete;
  CRtfShape& operator=(const CRtfShape&) = delete;

  // Clears the text, takes z (0: the default z-index) as the shape's
  // z-index and writes the opener with the twips box and a fresh
  // "\shplid" of (default z + 5) x (0 to 4094). The z-index is not
  // written: Writer stacks shapes that carry "\shpz" out of their order,
  // so the page writers give it by writing the page's shapes in it.
  virtual void WriteShapeStart(uint16_t z);
  virtual void WriteProperties(const CRtfElement& element) = 0;
  // pSegmentInfo for `vertexCount` vertices of one open or closed figure.
  virtual void WriteSegmentInfo(int32_t vertexCount, bool closed);
  // What follows the properties; nothing by default.
  virtual void WriteContent(const CRtfElement& element) {}
  // LF and "}}".
  virtual void WriteShapeEnd();
  // Writes the whole shape for a record of the class's type; nothing for
  // null or another type.
  virtual void Build(const CRtfElement* element) = 0;

  // LF "{\sp{\sn name}{\sv value}}".
  void AddStringProperty(const char* name, const std::string& value);
  void AddIntProperty(const char* name, int64_t value);
  // fFilled and fLine 0 (no fill, no outline), then the four text insets
  // 0 (dxTextLeft, dyTextTop, dxTextRight, dyTextBottom).
  void AddPlainBoxProperties();
  // LF "{\sp{\sn name}{\sv 8;" count, then ";(x,y)" per vertex (in twips,
  // minus the origin), "}}"; nothing for no vertices.
  void AddVertices(const char* name, const std::vector<RtfPoint>& vertices, const RtfPoint& origin);

  // Takes the box of x, y, width and height in points as its twips.
  void SetBox(float x, float y, float width, float height);

  const std::string& Text() const { return text_; }
  // The z-index the last WriteShapeStart took.
  uint16_t Z() const { return z_; }

 protected:
  // The box in twips.
  int64_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  std::string text_;
  uint16_t defaultZ_;
  uint16_t z_ = 0;
  CRtfRandom& random_;
};
