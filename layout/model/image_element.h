#pragma once

// CImageElement: a graphic element (kind 6, type 0) for an image object of
// the page. Width and height are the image's pixels; the alphas come from
// the object's general state (255 without one). It has no raster copy:
// an image is cut from the page image instead.

#include "layout/model/page_element.h"

class CPdfiumImageObject;

class CImageElement : public CPageElement {
 public:
  // An element for `image` (not owned): order number = the object's
  // drawing order, rectangle = its box; the collector may then replace
  // both.
  explicit CImageElement(CPdfiumImageObject* image);
  ~CImageElement() override;

  uint64_t GetWidth() const override;
  uint64_t GetHeight() const override;
  uint32_t GetFillAlpha() const override;
  uint32_t GetStrokeAlpha() const override;
  PageElementType GetTypeCode() const override { return PageElementType::kImage; }

  CPdfiumImageObject* GetImageObject() const { return image_; }

 private:
  CPdfiumImageObject* image_;
};
