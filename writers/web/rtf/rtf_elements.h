#pragma once

// The records that describe one drawing object of an RTF page: a line, a
// freeform path of cubic segments, a picture and a text box. Geometry is
// in device points (the displayed page, y down); colours are 0x00BBGGRR.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CPageElement;

enum RtfElementType : int32_t {
  kRtfLineElement = 16,
  kRtfCurveSegment = 17,
  kRtfFreeShapeElement = 19,
  kRtfPictureElement = 32,
  kRtfTextFrameElement = 64,
};

class CRtfElement {
 public:
  virtual int32_t GetType() const = 0;
  virtual ~CRtfElement() = default;
  // The page item's drawing order; the shape's z-index.
  int64_t order = 0;
};

using RtfPoint = std::pair<float, float>;

class CRtfLineElement final : public CRtfElement {
 public:
  int32_t GetType() const override { return kRtfLineElement; }
  uint32_t strokeColor = 0;
  // Whole points.
  int32_t lineWidth = 1;
  // 0 to 4.
  int32_t dashStyle = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One cubic segment; a straight one keeps (0, 0) as both control points.
struct CRtfCurveSegment {
  RtfPoint start;
  RtfPoint end;
  std::vector<RtfPoint> controls;
};

class CRtfFreeShapeElement final : public CRtfElement {
 public:
  int32_t GetType() const override { return kRtfFreeShapeElement; }
  uint32_t strokeColor = 0;
  int32_t lineWidth = 1;
  // 1.0: no outline.
  float noStroke = 0.0f;
  int32_t dashStyle = 0;
  uint32_t fillColor = 0;
  // 1.0: not filled; between 0 and 1, the part of the fill that lets the
  // page show through (1 minus the fill's alpha).
  float noFill = 0.0f;
  // The fill rule: even-odd when true, nonzero winding otherwise.
  bool evenOdd = false;
  float x = 0, y = 0, width = 0, height = 0;
  std::vector<CRtfCurveSegment> segments;
};

class CRtfPictureElement final : public CRtfElement {
 public:
  int32_t GetType() const override { return kRtfPictureElement; }
  float x = 0, y = 0;
  float pixelWidth = 0, pixelHeight = 0;
  // Displayed size in points divided by the pixel size.
  float scaleX = 1.0f, scaleY = 1.0f;
  // RtfLinkKind.
  int32_t linkKind = 0;
  // The link's target as the link gives it.
  std::wstring linkTarget;
  // The element that encodes the picture (not owned); null for none.
  const CPageElement* source = nullptr;
};

class CRtfTextFrameElement final : public CRtfElement {
 public:
  int32_t GetType() const override { return kRtfTextFrameElement; }
  uint64_t rotation = 0;
  float x = 0, y = 0, width = 0, height = 0;
};
