#pragma once

// IPdfiumDeviceDriver: what a render device draws through. The renderer
// turns page objects into these calls in device space; a driver may refuse
// any call (false), and CPdfiumRenderDevice then tries a simpler form:
// text as glyph outlines, images and shadings as bitmaps, clips as masks.
// The cairo bitmap and host-context devices accept everything; a capturing
// driver may accept only DrawPath (capabilities 0, identity matrix), which
// is enough to receive every path, glyph outline and annotation border.
//
// Colours are 0xAARRGGBB. Fill modes are those of path objects: 0 none,
// 1 even-odd, 2 nonzero winding.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_general_state.h"

class CPdfiumBitmap;
class CPdfiumFont;
class CPdfiumGraphState;
class CPdfiumPageRenderCache;
class CPdfiumPathData;
class CPdfiumShadingPattern;
class IPdfiumPause;

// Capability bits of GetDeviceCaps.
namespace pdfium_device_caps {
// Fills and strokes honour the alpha of their colours and blend modes.
inline constexpr uint32_t kAlphaPath = 0x1;
// SetDIBits, StretchDIBits and StartDIBits draw bitmaps, alpha included.
inline constexpr uint32_t kImages = 0x2;
// Soft-masked and grouped content can be composited: the renderer draws
// it offscreen and hands the result over with SetDIBits.
inline constexpr uint32_t kCompositing = 0x4;
// DrawDeviceText draws glyphs of the fonts' programs.
inline constexpr uint32_t kText = 0x8;
}  // namespace pdfium_device_caps

// Extra bits of DrawPath's alphaFlag (the alpha itself is in the colours).
namespace pdfium_path_flags {
// Snap thin strokes to whole device pixels (the SA graphics state entry).
inline constexpr int kStrokeAdjust = 0x1;
// Draw without antialiasing.
inline constexpr int kNoAntialias = 0x2;
// A fill whose area is empty still marks the pixels its outline crosses.
inline constexpr int kZeroAreaFill = 0x4;
}  // namespace pdfium_path_flags

// Bits of the flags of StretchDIBits and StartDIBits.
namespace pdfium_image_flags {
// Smooth the image when it is scaled (Interpolate true, or large downscale).
inline constexpr uint32_t kInterpolate = 0x1;
// Draw pixels as hard squares (no smoothing at all).
inline constexpr uint32_t kNoSmoothing = 0x2;
}  // namespace pdfium_image_flags

// One glyph of DrawDeviceText: the glyph number in the font's program and
// its origin in device space.
struct PdfiumDeviceGlyph {
  uint32_t glyph = 0;
  uint32_t charCode = 0;
  CPdfiumPoint origin;
};

// Where a bitmap drawn by StartDIBits is kept: the document's image store
// and the image's content key in it. A driver may keep forms it makes of
// the bitmap for drawing (such as the bitmap scaled to the device) there,
// for the next draw of the same image.
struct PdfiumImageSource {
  CPdfiumPageRenderCache* cache = nullptr;
  std::string key;
};

// A bitmap draw that continues over several calls; the driver keeps its
// own state in a subclass.
class IPdfiumImageDrawing {
 public:
  virtual ~IPdfiumImageDrawing() = default;
  // Draws more; true while more remains to be drawn.
  virtual bool Continue(IPdfiumPause* pause) = 0;
};

class IPdfiumDeviceDriver {
 public:
  virtual ~IPdfiumDeviceDriver() = default;

  // The pdfium_device_caps bits the driver supports.
  virtual uint32_t GetDeviceCaps() const = 0;
  // The matrix from the device's drawing space to its pixels; the identity
  // for devices that draw in pixel space.
  virtual CPdfiumMatrix GetDeviceMatrix() const { return CPdfiumMatrix(); }
  // The device's drawable area in pixels; false when it has no bounds.
  virtual bool GetClipBox(CPdfiumIntRect* box) { return false; }
  // The bitmap the driver draws into, when it has one (offscreen devices);
  // null otherwise.
  virtual CPdfiumBitmap* GetBitmap() { return nullptr; }

  // Bracket one rendering; StartRendering answering false stops it.
  virtual bool StartRendering() { return true; }
  virtual void EndRendering() {}
  // Saves and restores the clip. RestoreState with keepSaved restores the
  // state and keeps it on the stack.
  virtual void SaveState() {}
  virtual void RestoreState(bool keepSaved) {}

  // Intersects the clip with the fill area of `path` (mapped through
  // objectToDevice when given) by fillMode (1 even-odd, 2 nonzero).
  virtual bool SetClipPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice, int fillMode) {
    return false;
  }
  // Intersects the clip with the area the path's stroke covers.
  virtual bool SetClipStroke(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                             const CPdfiumGraphState* graphState) {
    return false;
  }

  // Fills (fillMode 1 or 2) and/or strokes (graphState given and the
  // stroke colour's alpha not 0) a path mapped through objectToDevice
  // (identity when null). alphaFlag carries pdfium_path_flags bits;
  // colourTransform is reserved for colour-managed devices and may be
  // null.
  virtual bool DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                        const CPdfiumGraphState* graphState, uint32_t fillArgb, uint32_t strokeArgb, int fillMode,
                        int alphaFlag, const void* colourTransform, PdfiumBlendMode blendType) = 0;

  // Fills a pixel rectangle with one colour.
  virtual bool FillRect(const CPdfiumIntRect& rect, uint32_t fillArgb, PdfiumBlendMode blendType) {
    return false;
  }

  // Composites srcRect of `bitmap` with its top-left corner at device
  // pixel (left, top). A mask bitmap paints `argb` through its coverage.
  // Rects are in pixel rows from the top (bottom < top is not required:
  // bottom and top name the first and past-the-end rows).
  virtual bool SetDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, const CPdfiumIntRect& srcRect, int left, int top,
                         PdfiumBlendMode blendType) {
    return false;
  }
  // Draws the whole bitmap scaled into the device rectangle of destWidth x
  // destHeight pixels at (destLeft, destTop); negative sizes flip.
  virtual bool StretchDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, int destLeft, int destTop, int destWidth,
                             int destHeight, uint32_t flags, PdfiumBlendMode blendType) {
    return false;
  }
  // Draws the bitmap mapped by imageToDevice, where the unit square holds
  // the image with its first row at the top (y = 1), with constant alpha
  // (0 to 255). The driver may finish at once (null *drawing) or hand back
  // a drawing to continue. `source`, when given, names where the bitmap is
  // kept (see PdfiumImageSource); the bitmap is then that image's.
  virtual bool StartDIBits(const CPdfiumBitmap* bitmap, int alpha, uint32_t argb, const CPdfiumMatrix& imageToDevice,
                           uint32_t flags, std::unique_ptr<IPdfiumImageDrawing>* drawing, PdfiumBlendMode blendType,
                           const PdfiumImageSource* source = nullptr) {
    return false;
  }

  // Fills the glyphs of `font` at fontSize, with textToDevice mapping text
  // space (without translation: each glyph's origin is given) to the
  // device.
  virtual bool DrawDeviceText(std::span<const PdfiumDeviceGlyph> glyphs, CPdfiumFont* font,
                              const CPdfiumMatrix& textToDevice, float fontSize, uint32_t fillArgb,
                              PdfiumBlendMode blendType) {
    return false;
  }

  // Paints a shading (mapped by shadingToDevice) within `clip` (device
  // pixels) through the current clip, with constant alpha.
  virtual bool DrawShading(const CPdfiumShadingPattern* shading, const CPdfiumMatrix& shadingToDevice,
                           const CPdfiumIntRect& clip, int alpha, PdfiumBlendMode blendType) {
    return false;
  }
};
