/*
 * Draws a whole render context synchronously, looping over the progressive renderer without a
 * pause object until it no longer reports work to continue.
 */
#include "hostapi/base/render_whole.h"

#include "platform/pdf/render/pdfium_progressive_renderer.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"

bool RenderWhole(CPdfiumRenderContext* context, CPdfiumRenderDevice* device) {
  CPdfiumRenderOptions options;
  CPdfiumProgressiveRenderer renderer;
  device->StartRendering();
  renderer.Start(context, device, &options, nullptr);
  while (renderer.GetStatus() == CPdfiumProgressiveRenderer::Status::kToBeContinued) renderer.Continue(nullptr);
  // Reached after a failed render too, so StartRendering is matched before the status is judged.
  device->EndRendering();
  return renderer.GetStatus() == CPdfiumProgressiveRenderer::Status::kDone;
}
