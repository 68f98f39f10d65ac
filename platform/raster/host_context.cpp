#include "platform/raster/host_context.h"

#include <cairo.h>

#include <new>

namespace raster {

uint32_t HostContext::Attach(void* cairo_context, std::unique_ptr<HostContext>* out) {
  if (!out) return kAttachFailed;
  out->reset();
  auto* cr = static_cast<cairo_t*>(cairo_context);
  if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return kAttachFailed;
  cairo_surface_t* target = cairo_get_target(cr);
  if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) return kAttachFailed;
  HostContext* holder = new (std::nothrow) HostContext(cr);
  if (!holder) return kAttachOutOfMemory;
  cairo_reference(cr);
  out->reset(holder);
  return kAttachOk;
}

HostContext::~HostContext() { cairo_destroy(static_cast<cairo_t*>(cr_)); }

}  // namespace raster
