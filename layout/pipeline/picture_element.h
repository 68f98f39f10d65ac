#pragma once

// CPictureElement: the page element that carries a picture cut from a
// rendered page image (kind 6, type 1). It knows its rectangle on the page
// and its pixel size, keeps the image it was cut from alive, and encodes
// itself, cuts a further part of its image, or reports a region's dominant
// colour through the function objects its maker gives it. Its encoding
// may be made ahead, in memory, and written later.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "layout/model/page_element.h"

class CPictureElement final : public CPageElement {
 public:
  using Encoder = std::function<bool(IImageOutputStream* stream, PageImageType type)>;
  using Cutter = std::function<std::shared_ptr<CPageElement>(const CPdfiumRect& rect, const CLayoutPage* page)>;
  using ColorProbe = std::function<bool(const CPdfiumRect& rect, const CLayoutPage* page, uint32_t* argb)>;

  // `image` is held only to keep the pixels alive; the probe may be empty.
  CPictureElement(const CPdfiumRect& rect, int64_t pixelWidth, int64_t pixelHeight, std::shared_ptr<const void> image,
                  Encoder encoder, Cutter cutter, ColorProbe probe);
  ~CPictureElement() override;

  // The pixel size.
  uint64_t GetWidth() const override;
  uint64_t GetHeight() const override;
  uint32_t GetFillAlpha() const override { return 100; }
  uint32_t GetStrokeAlpha() const override { return 100; }
  // The encoder; false without one. The bytes of an EncodeAhead of the
  // same type are written instead, once, and let go.
  bool WriteImage(IImageOutputStream* stream, PageImageType type) const override;
  // Encodes the picture as `type` into memory now, for the next WriteImage
  // of that type (on another thread than the encoding, say); false, with
  // nothing kept, when the encoder fails.
  bool EncodeAhead(PageImageType type);
  // The cutter; null without one.
  std::shared_ptr<CPageElement> MakeRasterCopy(const CPdfiumRect& rect, const CLayoutPage* page) const override;
  // The probe; true, `*argb` untouched, without one.
  bool GetDominantColor(const CPdfiumRect& rect, const CLayoutPage* page, uint32_t* argb) const override;
  PageElementType GetTypeCode() const override { return PageElementType::kPicture; }
  // The source's JPEG the picture shows as it is (see CPageElement); null
  // until SetSourceJpeg gives one.
  std::shared_ptr<const std::vector<uint8_t>> GetSourceJpeg() const override { return sourceJpeg_; }
  void SetSourceJpeg(std::shared_ptr<const std::vector<uint8_t>> bytes) { sourceJpeg_ = std::move(bytes); }

 private:
  int64_t pixelWidth_;
  int64_t pixelHeight_;
  std::shared_ptr<const void> image_;
  Encoder encoder_;
  Cutter cutter_;
  ColorProbe probe_;
  // What EncodeAhead made, until WriteImage takes it.
  mutable std::vector<uint8_t> encoded_;
  PageImageType encodedType_ = PageImageType::kBmp;
  mutable bool hasEncoded_ = false;
  std::shared_ptr<const std::vector<uint8_t>> sourceJpeg_;
};
