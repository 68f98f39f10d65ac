#pragma once

// CPdfiumRenderDevice: what the renderer draws on. It holds a device
// driver, reads its capabilities and clip box when the driver is attached,
// and works around calls the driver refuses:
//   - text it cannot draw goes out as glyph outlines through DrawPath;
//   - a clip it refuses becomes a coverage mask when the device can
//     composite bitmaps: later drawing is made offscreen, masked and handed
//     over with SetDIBits, until the state is restored;
//   - a shading it refuses is rasterised offscreen and drawn as a bitmap;
//   - a rectangle fill it refuses becomes a path.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/render/pdfium_device_driver.h"

class CPdfiumRenderDevice {
 public:
  CPdfiumRenderDevice();
  ~CPdfiumRenderDevice();
  CPdfiumRenderDevice(const CPdfiumRenderDevice&) = delete;
  CPdfiumRenderDevice& operator=(const CPdfiumRenderDevice&) = delete;

  // Attaches a driver, owned by the device, and reads its capabilities and
  // clip box. A null driver detaches.
  void SetDriver(std::unique_ptr<IPdfiumDeviceDriver> driver);
  // Attaches a driver that stays the caller's (it must outlive the device).
  void AttachDriver(IPdfiumDeviceDriver* driver);
  // Attaches a new cairo bitmap device drawing into `bitmap` (not owned).
  // False when that device cannot hold the bitmap's format or size; the
  // device then has no driver.
  bool AttachBitmap(CPdfiumBitmap* bitmap);

  IPdfiumDeviceDriver* GetDriver() const { return driver_; }
  uint32_t GetCaps() const { return caps_; }
  bool HasCaps(uint32_t bits) const { return (caps_ & bits) == bits; }
  // The drawable area in device pixels; without bounds from the driver, a
  // box as large as coordinates allow.
  const CPdfiumIntRect& GetClipBox() const { return clipBox_; }
  // The driver's device matrix.
  CPdfiumMatrix GetDeviceMatrix() const;
  // The bitmap the driver draws into; null when it has none.
  CPdfiumBitmap* GetBitmap() const;

  bool StartRendering();
  void EndRendering();
  // Save and restore the clip (the driver's and any mask clip).
  void SaveState();
  void RestoreState(bool keepSaved);

  // Intersects the clip with a path's fill area (fillMode 1 even-odd, 2
  // nonzero) or its stroke area. The clip box follows. False when neither
  // the driver nor a mask could take it (the clip is then ignored).
  bool SetClipPathFill(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice, int fillMode);
  bool SetClipPathStroke(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                         const CPdfiumGraphState* graphState);

  // The drawing calls of IPdfiumDeviceDriver, with the fallbacks above.
  bool DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice, const CPdfiumGraphState* graphState,
                uint32_t fillArgb, uint32_t strokeArgb, int fillMode, int alphaFlag = 0,
                PdfiumBlendMode blendType = PdfiumBlendMode::kNormal);
  bool FillRect(const CPdfiumIntRect& rect, uint32_t fillArgb, PdfiumBlendMode blendType = PdfiumBlendMode::kNormal);
  bool SetDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, int left, int top,
                 PdfiumBlendMode blendType = PdfiumBlendMode::kNormal);
  bool StretchDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, int left, int top, int width, int height,
                     uint32_t flags, PdfiumBlendMode blendType = PdfiumBlendMode::kNormal);
  // Draws a bitmap mapped by imageToDevice (the unit square, first row at
  // y = 1), to the end; `source` names where the bitmap is kept, if it is.
  bool DrawBitmap(const CPdfiumBitmap* bitmap, int alpha, uint32_t argb, const CPdfiumMatrix& imageToDevice,
                  uint32_t flags, PdfiumBlendMode blendType = PdfiumBlendMode::kNormal,
                  const PdfiumImageSource* source = nullptr);
  // Fills glyphs of `font` (fontSize and the linear part of textToDevice
  // map the em square; each glyph has its device origin).
  bool DrawText(std::span<const PdfiumDeviceGlyph> glyphs, CPdfiumFont* font, const CPdfiumMatrix& textToDevice,
                float fontSize, uint32_t fillArgb, PdfiumBlendMode blendType = PdfiumBlendMode::kNormal);
  // Paints a shading within `clip` (device pixels) through the current
  // clip.
  bool DrawShading(const CPdfiumShadingPattern* shading, const CPdfiumMatrix& shadingToDevice,
                   const CPdfiumIntRect& clip, int alpha, PdfiumBlendMode blendType = PdfiumBlendMode::kNormal);

  // Runs `draw` on an offscreen ARGB device covering `area` (device
  // pixels, cut to the clip box), whose matrix maps this device's pixels
  // onto it, then composites the result here with `alpha` (0 to 255), an
  // optional 8-bit `mask` of the same area and `blendType`. False when
  // the offscreen bitmap cannot be made or composited.
  bool DrawOffscreen(const CPdfiumIntRect& area, int alpha, const CPdfiumBitmap* mask, PdfiumBlendMode blendType,
                     const std::function<void(CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen)>& draw);

  // Runs `draw` on this device with the identity matrix or, under a clip
  // the driver refused and a mask stands for, on an offscreen layer that
  // the mask then cuts before it is composited here. For painting that
  // goes to the driver directly. False when `draw` fails or the layer
  // cannot be made.
  bool DrawThroughClip(const std::function<bool(CPdfiumRenderDevice* target, const CPdfiumMatrix& toTarget)>& draw);

 private:
  struct MaskClip;
  void ReadDriver();
  // The active mask clip, when a refused clip made one.
  const CPdfiumBitmap* ActiveMask() const;
  // Draws through the active mask clip: `draw` runs offscreen over the
  // mask's area and the masked result is composited.
  bool DrawMasked(const std::function<bool(CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen)>& draw);
  // An ARGB bitmap over `box` that `draw` has drawn on; null when it
  // cannot be made.
  std::unique_ptr<CPdfiumBitmap> RenderLayer(
      const CPdfiumIntRect& box,
      const std::function<void(CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen)>& draw);
  bool AddMaskClip(const std::function<bool(CPdfiumRenderDevice* maskDevice, const CPdfiumMatrix& toMask)>& draw);

  std::unique_ptr<IPdfiumDeviceDriver> owned_;
  IPdfiumDeviceDriver* driver_ = nullptr;
  uint32_t caps_ = 0;
  CPdfiumIntRect clipBox_;
  CPdfiumIntRect driverBox_;
  // Clip boxes and mask clips saved by SaveState.
  struct SavedState {
    CPdfiumIntRect clipBox;
    std::shared_ptr<MaskClip> mask;
  };
  std::vector<SavedState> saved_;
  std::shared_ptr<MaskClip> mask_;
};
