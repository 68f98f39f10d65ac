#pragma once

// CPdfiumCairoDriver: the device driver that draws with cairo, shared by
// the bitmap device and the host-context device. It accepts every call of
// IPdfiumDeviceDriver except stroke clips: paths with both fill rules,
// alpha and the sixteen blend modes; bitmaps and masks at any matrix;
// glyphs from the fonts' outlines (cached as small masks); shadings as
// gradients and mesh patterns. Drawing happens in the user space the
// context had when it was attached, one unit per device pixel.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/render/cairo_path.h"
#include "platform/pdf/render/cairo_shading.h"
#include "platform/pdf/render/cairo_types.h"
#include "platform/pdf/render/pdfium_device_driver.h"

class CPdfiumGlyphCache;

class CPdfiumCairoDriver : public IPdfiumDeviceDriver {
 public:
  ~CPdfiumCairoDriver() override;
  CPdfiumCairoDriver(const CPdfiumCairoDriver&) = delete;
  CPdfiumCairoDriver& operator=(const CPdfiumCairoDriver&) = delete;

  uint32_t GetDeviceCaps() const override;
  bool GetClipBox(CPdfiumIntRect* box) override;
  void SaveState() override;
  void RestoreState(bool keepSaved) override;
  bool SetClipPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice, int fillMode) override;
  bool DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice, const CPdfiumGraphState* graphState,
                uint32_t fillArgb, uint32_t strokeArgb, int fillMode, int alphaFlag, const void* colourTransform,
                PdfiumBlendMode blendType) override;
  bool FillRect(const CPdfiumIntRect& rect, uint32_t fillArgb, PdfiumBlendMode blendType) override;
  bool SetDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, const CPdfiumIntRect& srcRect, int left, int top,
                 PdfiumBlendMode blendType) override;
  bool StretchDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, int destLeft, int destTop, int destWidth,
                     int destHeight, uint32_t flags, PdfiumBlendMode blendType) override;
  // A kept image drawn smaller than its pixels (cairo's GOOD filter, which
  // samples the whole source for every pixel) is scaled into a surface of
  // its device box once and kept in the image store by the image's content
  // key and the exact matrix; later draws at that matrix composite the
  // kept form at 1:1 through the same clip.
  bool StartDIBits(const CPdfiumBitmap* bitmap, int alpha, uint32_t argb, const CPdfiumMatrix& imageToDevice,
                   uint32_t flags, std::unique_ptr<IPdfiumImageDrawing>* drawing, PdfiumBlendMode blendType,
                   const PdfiumImageSource* source = nullptr) override;
  bool DrawDeviceText(std::span<const PdfiumDeviceGlyph> glyphs, CPdfiumFont* font, const CPdfiumMatrix& textToDevice,
                      float fontSize, uint32_t fillArgb, PdfiumBlendMode blendType) override;
  bool DrawShading(const CPdfiumShadingPattern* shading, const CPdfiumMatrix& shadingToDevice,
                   const CPdfiumIntRect& clip, int alpha, PdfiumBlendMode blendType) override;

  // Paints a prepared cairo pattern (a gradient or mesh made by the
  // renderer's shading code) through the current clip, limited to `clip`
  // (device pixels), with constant alpha. False for a pattern in error.
  bool PaintPattern(cairo_pattern_t* pattern, const CPdfiumIntRect& clip, int alpha, PdfiumBlendMode blendType);

  // The cairo context; null before Begin.
  cairo_t* GetCairo() const { return cr_; }

  // Limits the text blended straight into the pixels to `boxes` (device
  // pixels; bottom is the first row) for a caller that reads no pixel
  // outside them: glyphs there are left out, while every pixel inside is
  // drawn as without the limit. Other drawing is not limited.
  void LimitTextTo(std::vector<CPdfiumIntRect> boxes);

 protected:
  CPdfiumCairoDriver();
  // Starts drawing with `cr` (a reference is taken) over a width x height
  // pixel area; the context's current matrix becomes the device space.
  void Begin(cairo_t* cr, int width, int height);
  // Drops the context, undoing any save left open.
  void End();
  // Names the image surface the context draws on when it is in device
  // space (identity matrix), so that glyphs can be blended into it
  // directly; null turns that off.
  void SetDirectSurface(cairo_surface_t* surface) { directSurface_ = surface; }

 private:
  // The kept form of `bitmap` drawn at toDevice over `box` (device pixels;
  // bottom is the first row), made and kept in the source's store when it
  // is not there yet; null where no form is kept (a device not in pixels,
  // a box outside the device or too large).
  std::shared_ptr<void> DrawnForm(const CPdfiumBitmap& bitmap, const PdfiumDeviceMatrix& toDevice,
                                  const CPdfiumIntRect& box, const PdfiumImageSource& source);
  // Resets the context's matrix to device space.
  void ResetMatrix();
  // The context is usable (attached and not in an error state).
  bool Ready() const;

  cairo_t* cr_ = nullptr;
  PdfiumDeviceMatrix base_;
  int width_ = 0;
  int height_ = 0;
  int saveDepth_ = 0;
  std::unique_ptr<CPdfiumGlyphCache> glyphs_;
  cairo_surface_t* directSurface_ = nullptr;
  bool textLimited_ = false;
  std::vector<CPdfiumIntRect> textBoxes_;
  PdfiumGradientStops gradientStops_;
};
