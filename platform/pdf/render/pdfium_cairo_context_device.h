#pragma once

// CPdfiumCairoContextDevice: the cairo driver over a host's cairo context
// (a cairo_t, passed as an opaque pointer). The device keeps a reference on
// the context while attached and draws in the user space the context had
// at Attach, one unit per pixel.

#include <memory>

#include "platform/pdf/render/pdfium_cairo_driver.h"

namespace raster {
class HostContext;
}

class CPdfiumCairoContextDevice : public CPdfiumCairoDriver {
 public:
  CPdfiumCairoContextDevice();
  ~CPdfiumCairoContextDevice() override;

  // Attaches the host's cairo_t. False for a null context or one whose
  // status or target is in error (nothing is attached then).
  bool Attach(void* cairoContext);

 private:
  std::unique_ptr<raster::HostContext> host_;
};
