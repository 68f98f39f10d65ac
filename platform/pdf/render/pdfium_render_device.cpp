#include "platform/pdf/render/pdfium_render_device.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "platform/pdf/render/glyph_path.h"
#include "platform/pdf/render/pdfium_bitmap_device.h"

namespace fmt = pdfium_bitmap_format;

struct CPdfiumRenderDevice::MaskClip {
  CPdfiumIntRect area;  // device pixels; bottom is the first row, top past the last
  std::unique_ptr<CPdfiumBitmap> coverage;
};

namespace {

// A box with no bounds, for drivers that report none.
constexpr int32_t kUnbounded = 1 << 24;

CPdfiumIntRect Intersect(const CPdfiumIntRect& a, const CPdfiumIntRect& b) {
  CPdfiumIntRect r;
  r.left = std::max(a.left, b.left);
  r.right = std::min(a.right, b.right);
  r.bottom = std::max(a.bottom, b.bottom);
  r.top = std::min(a.top, b.top);
  if (r.right < r.left) r.right = r.left;
  if (r.top < r.bottom) r.top = r.bottom;
  return r;
}

bool IsEmpty(const CPdfiumIntRect& r) { return r.right <= r.left || r.top <= r.bottom; }

// The device-pixel box of a path (rows counted from the top).
CPdfiumIntRect DeviceBox(const CPdfiumPathData& path, const CPdfiumMatrix* m, float widen) {
  CPdfiumRect box = path.GetBoundingBox();
  if (m) box = m->TransformRect(box);
  CPdfiumIntRect r;
  r.left = PdfiumFloor(box.left - widen);
  r.right = PdfiumCeil(box.right + widen);
  r.bottom = PdfiumFloor(box.bottom - widen);
  r.top = PdfiumCeil(box.top + widen);
  return r;
}

// Multiplies the alpha of an ARGB bitmap by a constant and by `mask`
// (same size; may be null).
void ApplyAlpha(CPdfiumBitmap* bitmap, int alpha, const CPdfiumBitmap* mask) {
  if (alpha >= 255 && !mask) return;
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    uint8_t* row = bitmap->GetScanline(y);
    const uint8_t* m = mask ? mask->GetScanline(y) : nullptr;
    for (int x = 0; x < bitmap->GetWidth(); ++x) {
      uint32_t a = row[x * 4 + 3];
      if (alpha < 255) a = a * static_cast<uint32_t>(std::max(alpha, 0)) / 255;
      if (m) a = a * m[x] / 255;
      row[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
}

}  // namespace

CPdfiumRenderDevice::CPdfiumRenderDevice() = default;
CPdfiumRenderDevice::~CPdfiumRenderDevice() = default;

void CPdfiumRenderDevice::SetDriver(std::unique_ptr<IPdfiumDeviceDriver> driver) {
  owned_ = std::move(driver);
  driver_ = owned_.get();
  ReadDriver();
}

void CPdfiumRenderDevice::AttachDriver(IPdfiumDeviceDriver* driver) {
  owned_.reset();
  driver_ = driver;
  ReadDriver();
}

bool CPdfiumRenderDevice::AttachBitmap(CPdfiumBitmap* bitmap) {
  auto device = std::make_unique<CPdfiumBitmapDevice>();
  if (!device->Attach(bitmap)) {
    SetDriver(nullptr);
    return false;
  }
  SetDriver(std::move(device));
  return true;
}

void CPdfiumRenderDevice::ReadDriver() {
  saved_.clear();
  mask_.reset();
  caps_ = driver_ ? driver_->GetDeviceCaps() : 0;
  CPdfiumIntRect box;
  if (driver_ && driver_->GetClipBox(&box)) {
    driverBox_ = box;
  } else {
    driverBox_ = {-kUnbounded, kUnbounded, -kUnbounded, kUnbounded};
  }
  clipBox_ = driverBox_;
}

CPdfiumMatrix CPdfiumRenderDevice::GetDeviceMatrix() const {
  return driver_ ? driver_->GetDeviceMatrix() : CPdfiumMatrix();
}

CPdfiumBitmap* CPdfiumRenderDevice::GetBitmap() const { return driver_ ? driver_->GetBitmap() : nullptr; }

bool CPdfiumRenderDevice::StartRendering() { return driver_ && driver_->StartRendering(); }

void CPdfiumRenderDevice::EndRendering() {
  if (driver_) driver_->EndRendering();
}

void CPdfiumRenderDevice::SaveState() {
  if (!driver_) return;
  driver_->SaveState();
  saved_.push_back({clipBox_, mask_});
}

void CPdfiumRenderDevice::RestoreState(bool keepSaved) {
  if (!driver_ || saved_.empty()) return;
  driver_->RestoreState(keepSaved);
  clipBox_ = saved_.back().clipBox;
  mask_ = saved_.back().mask;
  if (!keepSaved) saved_.pop_back();
}

const CPdfiumBitmap* CPdfiumRenderDevice::ActiveMask() const { return mask_ ? mask_->coverage.get() : nullptr; }

bool CPdfiumRenderDevice::AddMaskClip(
    const std::function<bool(CPdfiumRenderDevice* maskDevice, const CPdfiumMatrix& toMask)>& draw) {
  if (!HasCaps(pdfium_device_caps::kImages) || IsEmpty(clipBox_)) return false;
  const CPdfiumIntRect area = Intersect(clipBox_, driverBox_);
  if (IsEmpty(area)) return false;
  auto clip = std::make_shared<MaskClip>();
  clip->area = area;
  clip->coverage = CPdfiumBitmap::Create(static_cast<int>(area.Width()), static_cast<int>(area.Height()),
                                         fmt::k8bppMask);
  if (!clip->coverage) return false;
  CPdfiumRenderDevice maskDevice;
  if (!maskDevice.AttachBitmap(clip->coverage.get())) return false;
  CPdfiumMatrix toMask;
  toMask.Translate(static_cast<float>(-area.left), static_cast<float>(-area.bottom));
  if (!draw(&maskDevice, toMask)) return false;
  maskDevice.EndRendering();
  // A clip inside an earlier mask clip keeps only what both let through.
  if (const CPdfiumBitmap* previous = ActiveMask()) {
    for (int y = 0; y < clip->coverage->GetHeight(); ++y) {
      uint8_t* row = clip->coverage->GetScanline(y);
      const int py = y + area.bottom - mask_->area.bottom;
      const uint8_t* prow = previous->GetScanline(py);
      for (int x = 0; x < clip->coverage->GetWidth(); ++x) {
        const int px = x + area.left - mask_->area.left;
        const uint32_t p = (prow && px >= 0 && px < previous->GetWidth()) ? prow[px] : 0;
        row[x] = static_cast<uint8_t>(row[x] * p / 255);
      }
    }
  }
  mask_ = std::move(clip);
  return true;
}

std::unique_ptr<CPdfiumBitmap> CPdfiumRenderDevice::RenderLayer(
    const CPdfiumIntRect& box,
    const std::function<void(CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen)>& draw) {
  auto layer = CPdfiumBitmap::Create(static_cast<int>(box.Width()), static_cast<int>(box.Height()), fmt::kArgb);
  if (!layer) return nullptr;
  CPdfiumRenderDevice offscreen;
  if (!offscreen.AttachBitmap(layer.get())) return nullptr;
  CPdfiumMatrix toOffscreen;
  toOffscreen.Translate(static_cast<float>(-box.left), static_cast<float>(-box.bottom));
  draw(&offscreen, toOffscreen);
  offscreen.EndRendering();
  return layer;
}

bool CPdfiumRenderDevice::DrawMasked(
    const std::function<bool(CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen)>& draw) {
  const CPdfiumIntRect area = mask_->area;
  auto layer = RenderLayer(area, [&](CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen) {
    draw(offscreen, toOffscreen);
  });
  if (!layer) return false;
  ApplyAlpha(layer.get(), 255, mask_->coverage.get());
  CPdfiumIntRect src{0, static_cast<int32_t>(area.Width()), 0, static_cast<int32_t>(area.Height())};
  return driver_->SetDIBits(layer.get(), 0, src, area.left, area.bottom, PdfiumBlendMode::kNormal);
}

bool CPdfiumRenderDevice::DrawThroughClip(
    const std::function<bool(CPdfiumRenderDevice* target, const CPdfiumMatrix& toTarget)>& draw) {
  if (!ActiveMask()) return draw(this, CPdfiumMatrix());
  return DrawMasked(draw);
}

bool CPdfiumRenderDevice::SetClipPathFill(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                                          int fillMode) {
  if (!driver_) return false;
  if (driver_->SetClipPath(path, objectToDevice, fillMode)) {
    CPdfiumIntRect box;
    if (driver_->GetClipBox(&box))
      clipBox_ = Intersect(clipBox_, box);
    else if (path)
      clipBox_ = Intersect(clipBox_, DeviceBox(*path, objectToDevice, 1));
    return true;
  }
  const bool masked = AddMaskClip([&](CPdfiumRenderDevice* maskDevice, const CPdfiumMatrix& toMask) {
    CPdfiumMatrix m = objectToDevice ? *objectToDevice : CPdfiumMatrix();
    m.Concat(toMask);
    return !path || maskDevice->DrawPath(path, &m, nullptr, 0xFFFFFFFF, 0, fillMode == 1 ? 1 : 2);
  });
  if (masked && path) clipBox_ = Intersect(clipBox_, DeviceBox(*path, objectToDevice, 1));
  return masked;
}

bool CPdfiumRenderDevice::SetClipPathStroke(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                                            const CPdfiumGraphState* graphState) {
  if (!driver_) return false;
  if (driver_->SetClipStroke(path, objectToDevice, graphState)) {
    CPdfiumIntRect box;
    if (driver_->GetClipBox(&box)) clipBox_ = Intersect(clipBox_, box);
    return true;
  }
  return AddMaskClip([&](CPdfiumRenderDevice* maskDevice, const CPdfiumMatrix& toMask) {
    CPdfiumMatrix m = objectToDevice ? *objectToDevice : CPdfiumMatrix();
    m.Concat(toMask);
    CPdfiumGraphState fallback;
    return !path || maskDevice->DrawPath(path, &m, graphState ? graphState : &fallback, 0, 0xFFFFFFFF, 0);
  });
}

bool CPdfiumRenderDevice::DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                                   const CPdfiumGraphState* graphState, uint32_t fillArgb, uint32_t strokeArgb,
                                   int fillMode, int alphaFlag, PdfiumBlendMode blendType) {
  if (!driver_) return false;
  if (ActiveMask()) {
    return DrawMasked([&](CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen) {
      CPdfiumMatrix m = objectToDevice ? *objectToDevice : CPdfiumMatrix();
      m.Concat(toOffscreen);
      return offscreen->DrawPath(path, &m, graphState, fillArgb, strokeArgb, fillMode, alphaFlag, blendType);
    });
  }
  return driver_->DrawPath(path, objectToDevice, graphState, fillArgb, strokeArgb, fillMode, alphaFlag, nullptr,
                           blendType);
}

bool CPdfiumRenderDevice::FillRect(const CPdfiumIntRect& rect, uint32_t fillArgb, PdfiumBlendMode blendType) {
  if (!driver_) return false;
  if (!ActiveMask() && driver_->FillRect(rect, fillArgb, blendType)) return true;
  CPdfiumPathData path;
  path.AppendRect(static_cast<float>(rect.left), static_cast<float>(rect.bottom), static_cast<float>(rect.right),
                  static_cast<float>(rect.top));
  return DrawPath(&path, nullptr, nullptr, fillArgb, 0, 2, 0, blendType);
}

bool CPdfiumRenderDevice::SetDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, int left, int top,
                                    PdfiumBlendMode blendType) {
  if (!driver_ || !bitmap) return false;
  if (ActiveMask()) {
    return DrawMasked([&](CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen) {
      return offscreen->SetDIBits(bitmap, argb, left + static_cast<int>(toOffscreen.e),
                                  top + static_cast<int>(toOffscreen.f), blendType);
    });
  }
  const CPdfiumIntRect src{0, bitmap->GetWidth(), 0, bitmap->GetHeight()};
  if (driver_->SetDIBits(bitmap, argb, src, left, top, blendType)) return true;
  return driver_->StretchDIBits(bitmap, argb, left, top, bitmap->GetWidth(), bitmap->GetHeight(), 0, blendType);
}

bool CPdfiumRenderDevice::StretchDIBits(const CPdfiumBitmap* bitmap, uint32_t argb, int left, int top, int width,
                                        int height, uint32_t flags, PdfiumBlendMode blendType) {
  if (!driver_ || !bitmap) return false;
  if (ActiveMask() || !driver_->StretchDIBits(bitmap, argb, left, top, width, height, flags, blendType)) {
    const CPdfiumMatrix m(static_cast<float>(width), 0, 0, static_cast<float>(-height), static_cast<float>(left),
                          static_cast<float>(top + height));
    return DrawBitmap(bitmap, 255, argb, m, flags, blendType);
  }
  return true;
}

bool CPdfiumRenderDevice::DrawBitmap(const CPdfiumBitmap* bitmap, int alpha, uint32_t argb,
                                     const CPdfiumMatrix& imageToDevice, uint32_t flags, PdfiumBlendMode blendType,
                                     const PdfiumImageSource* source) {
  if (!driver_ || !bitmap) return false;
  if (ActiveMask()) {
    return DrawMasked([&](CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen) {
      return offscreen->DrawBitmap(bitmap, alpha, argb, imageToDevice * toOffscreen, flags, blendType, source);
    });
  }
  std::unique_ptr<IPdfiumImageDrawing> drawing;
  if (driver_->StartDIBits(bitmap, alpha, argb, imageToDevice, flags, &drawing, blendType, source)) {
    while (drawing && drawing->Continue(nullptr)) {
    }
    return true;
  }
  // An upright image can still go through the stretching call.
  if (imageToDevice.b == 0 && imageToDevice.c == 0 && alpha >= 255) {
    const int left = PdfiumRound(imageToDevice.e);
    const int top = PdfiumRound(imageToDevice.f + imageToDevice.d);
    const int width = PdfiumRound(imageToDevice.a);
    const int height = PdfiumRound(-imageToDevice.d);
    return driver_->StretchDIBits(bitmap, argb, left, top, width, height, flags, blendType);
  }
  return false;
}

bool CPdfiumRenderDevice::DrawText(std::span<const PdfiumDeviceGlyph> glyphs, CPdfiumFont* font,
                                   const CPdfiumMatrix& textToDevice, float fontSize, uint32_t fillArgb,
                                   PdfiumBlendMode blendType) {
  if (!driver_ || !font) return false;
  if (!ActiveMask() && driver_->DrawDeviceText(glyphs, font, textToDevice, fontSize, fillArgb, blendType)) return true;
  // Glyph outlines as one path in device space.
  CPdfiumPathData path;
  const CPdfiumMatrix em(textToDevice.a * fontSize, textToDevice.b * fontSize, textToDevice.c * fontSize,
                         textToDevice.d * fontSize, 0, 0);
  for (const PdfiumDeviceGlyph& glyph : glyphs) {
    const CPdfiumGlyphOutline* outline = font->LoadGlyphOutline(glyph.charCode);
    if (!outline) continue;
    CPdfiumMatrix m = em;
    m.e = glyph.origin.x;
    m.f = glyph.origin.y;
    PdfiumAppendGlyphOutline(*outline, m, &path);
  }
  if (path.IsEmpty()) return true;
  return DrawPath(&path, nullptr, nullptr, fillArgb, 0, 2, 0, blendType);
}

bool CPdfiumRenderDevice::DrawShading(const CPdfiumShadingPattern* shading, const CPdfiumMatrix& shadingToDevice,
                                      const CPdfiumIntRect& clip, int alpha, PdfiumBlendMode blendType) {
  if (!driver_ || !shading) return false;
  if (!ActiveMask() && driver_->DrawShading(shading, shadingToDevice, clip, alpha, blendType)) return true;
  if (!HasCaps(pdfium_device_caps::kImages)) return false;
  return DrawOffscreen(clip, alpha, nullptr, blendType,
                       [&](CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen) {
                         CPdfiumIntRect local = clip;
                         local.left += static_cast<int32_t>(toOffscreen.e);
                         local.right += static_cast<int32_t>(toOffscreen.e);
                         local.bottom += static_cast<int32_t>(toOffscreen.f);
                         local.top += static_cast<int32_t>(toOffscreen.f);
                         offscreen->driver_->DrawShading(shading, shadingToDevice * toOffscreen, local, 255,
                                                         PdfiumBlendMode::kNormal);
                       });
}

bool CPdfiumRenderDevice::DrawOffscreen(
    const CPdfiumIntRect& area, int alpha, const CPdfiumBitmap* mask, PdfiumBlendMode blendType,
    const std::function<void(CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen)>& draw) {
  if (!driver_) return false;
  const CPdfiumIntRect box = Intersect(Intersect(area, clipBox_), driverBox_);
  if (IsEmpty(box)) return true;
  auto layer = RenderLayer(box, draw);
  if (!layer) return false;
  // The mask covers `area`; take the part under the box.
  std::unique_ptr<CPdfiumBitmap> cut;
  if (mask && (box.left != area.left || box.bottom != area.bottom || mask->GetWidth() != layer->GetWidth() ||
               mask->GetHeight() != layer->GetHeight())) {
    cut = mask->CloneRect(box.left - area.left, box.bottom - area.bottom, layer->GetWidth(), layer->GetHeight());
    if (!cut || cut->GetWidth() != layer->GetWidth() || cut->GetHeight() != layer->GetHeight()) return false;
    mask = cut.get();
  }
  ApplyAlpha(layer.get(), alpha, mask);
  return SetDIBits(layer.get(), 0, box.left, box.bottom, blendType);
}
