#include "platform/pdf/render/pdfium_cairo_context_device.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/pdf/render/render_limits.h"
#include "platform/raster/host_context.h"

CPdfiumCairoContextDevice::CPdfiumCairoContextDevice() = default;

CPdfiumCairoContextDevice::~CPdfiumCairoContextDevice() {
  End();
  host_.reset();
}

bool CPdfiumCairoContextDevice::Attach(void* cairoContext) {
  End();
  host_.reset();
  std::unique_ptr<raster::HostContext> host;
  if (raster::HostContext::Attach(cairoContext, &host) != raster::kAttachOk) return false;
  auto* cr = static_cast<cairo_t*>(host->Cairo());
  // The drawable area is what the host's clip leaves visible in its user
  // space, bounded by cairo's surface limit.
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  const double limit = pdfium_render_limits::kMaxSurfaceSide;
  const int width = static_cast<int>(std::clamp(std::ceil(x2), 0.0, limit));
  const int height = static_cast<int>(std::clamp(std::ceil(y2), 0.0, limit));
  host_ = std::move(host);
  Begin(cr, width, height);
  return true;
}
