#pragma once

// CPdfRenderTarget: what the renderer draws into: a platform render device
// over a bitmap object's pixels or over a host's cairo context. It holds
// the bitmap object it draws into (a reference) and the platform bitmap
// made over that object's pixels. A target whose device could not be made
// has none, and rendering into it fails. QueryInterface answers
// kPdfRenderTargetId with the device.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "hostapi/base/private_ids.h"

class CPdfiumBitmap;
class CPdfiumRenderDevice;

class CPdfRenderTarget final : public CPdfRefCounted<IPdfBitmap> {
 public:
  CPdfRenderTarget(PdfRef<IPdfBitmapObject> source, std::unique_ptr<CPdfiumBitmap> bitmap,
                   std::unique_ptr<CPdfiumRenderDevice> device);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

 private:
  // Destroys the device, then the platform bitmap, then releases the source.
  ~CPdfRenderTarget() override;

  PdfRef<IPdfBitmapObject> source_;
  std::unique_ptr<CPdfiumBitmap> bitmap_;
  std::unique_ptr<CPdfiumRenderDevice> device_;
};

// The render device of a target; null for null or another object.
CPdfiumRenderDevice* GetEngineBitmap(IPdfUnknown* target);
