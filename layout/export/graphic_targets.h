#pragma once

// The writer objects of pictures, free-form shapes and word runs (text of
// a frame without direction written as one string per line). Slots are
// listed in order; slots the exporters never call have an empty default.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/layout_item.h"

class IBinaryStream;

class IPictureTarget : public ILayoutItem {
 public:
  // Slots 4, 5: the writer's own.
  virtual void SetInnerBounds(const LayoutRect&) {}
  virtual LayoutRect GetInnerBounds() { return {}; }
  // Slot 6: the picture's running number in decimal (its file name
  // without ".jpg").
  virtual void SetName(const std::wstring& name) = 0;
  // Slot 7: the JPEG file opened for reading, and its pixel size. The file
  // is the exporter's own copy, which the target may take.
  virtual void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) = 0;
  // Slots 8, 9.
  virtual ~IPictureTarget() = default;
};

class IShapeTarget : public ILayoutItem {
 public:
  // Slots 4, 5: the writer's own.
  virtual void SetInnerBounds(const LayoutRect&) {}
  virtual LayoutRect GetInnerBounds() { return {}; }
  // Slot 6: points.
  virtual void SetLineWidth(float points) = 0;
  // Slot 7: 0 round, 1 square, 2 flat.
  virtual void SetLineCap(int32_t cap) = 0;
  // Slot 8: 0 round, 1 bevel, 2 miter; not called by the exporters.
  virtual void SetLineJoin(int32_t) {}
  // Slot 9: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 short dash-dot-dot.
  virtual void SetDashStyle(int32_t style) = 0;
  // Slot 10.
  virtual void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slot 11: in the scale of ILayoutTarget::ColorComponent; 0 = no fill.
  virtual void SetFillOpacity(uint32_t opacity) = 0;
  // Slot 12.
  virtual void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slots 13 to 17: the path in writer units from the shape's top-left
  // corner.
  virtual void ClearPath() = 0;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) = 0;
  virtual void LineTo(int32_t x, int32_t y) = 0;
  virtual void ClosePath() = 0;
  // Slot 18.
  virtual void Commit() = 0;
  // Slots 19, 20.
  virtual ~IShapeTarget() = default;
};

class IWordRunTarget : public ILayoutItem {
 public:
  // Slots 4 to 7: the writer's own.
  virtual void SetInnerBounds(const LayoutRect&) {}
  virtual LayoutRect GetInnerBounds() { return {}; }
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  // Slot 8.
  virtual void SetColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slot 9: 0.0 to 1.0.
  virtual void SetOpacity(float opacity) = 0;
  // Slot 10: not called.
  virtual void Reserved10() {}
  // Slot 11.
  virtual void Finish() = 0;
  // Slot 12: the whole line's text.
  virtual void SetText(const std::wstring& text) = 0;
  // Slot 13: degrees.
  virtual void SetRotation(int32_t degrees) = 0;
  // Slot 14: points.
  virtual void SetFontSize(float points) = 0;
  // Slot 15.
  virtual void SetFontName(const std::wstring& name) = 0;
  // Slots 16, 17.
  virtual void SetBold(uint8_t bold) = 0;
  virtual void SetItalic(uint8_t italic) = 0;
  // Slots 18, 19.
  virtual ~IWordRunTarget() = default;
};
