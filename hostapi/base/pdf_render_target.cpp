/*
 * Keeps a render device together with the pixels it draws on, and lets the library get the device
 * back from a public target through a private interface id.
 */
#include "hostapi/base/pdf_render_target.h"

#include <utility>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "hostapi/base/private_ids.h"

CPdfRenderTarget::CPdfRenderTarget(PdfRef<IPdfBitmapObject> source, std::unique_ptr<CPdfiumBitmap> bitmap,
                                   std::unique_ptr<CPdfiumRenderDevice> device)
    : source_(std::move(source)), bitmap_(std::move(bitmap)), device_(std::move(device)) {}

CPdfRenderTarget::~CPdfRenderTarget() {
  // Each part is destroyed before the one it draws into or was made over.
  device_.reset();
  bitmap_.reset();
  source_.Reset();
}

bool CPdfRenderTarget::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfRenderTargetId)) return false;
  if (out) *out = device_.get();
  return true;
}

CPdfiumRenderDevice* GetEngineBitmap(IPdfUnknown* target) {
  void* out = nullptr;
  // A target without a device still answers the id, so the result can be null after this test too.
  if (!target || !target->QueryInterface(kPdfRenderTargetId, &out)) return nullptr;
  return static_cast<CPdfiumRenderDevice*>(out);
}
