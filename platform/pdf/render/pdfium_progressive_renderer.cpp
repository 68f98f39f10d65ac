#include "platform/pdf/render/pdfium_progressive_renderer.h"

#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_status.h"
#include "platform/pdf/render/render_limits.h"

CPdfiumProgressiveRenderer::CPdfiumProgressiveRenderer() = default;
CPdfiumProgressiveRenderer::~CPdfiumProgressiveRenderer() = default;

void CPdfiumProgressiveRenderer::Reset() {
  renderStatus_.reset();
  status_ = Status::kReady;
  context_ = nullptr;
  device_ = nullptr;
  options_ = nullptr;
  layer_ = 0;
  position_ = nullptr;
}

void CPdfiumProgressiveRenderer::Start(CPdfiumRenderContext* context, CPdfiumRenderDevice* device,
                                       const CPdfiumRenderOptions* options, IPdfiumPause* pause) {
  if (status_ != Status::kReady || !context || !device || !device->GetDriver()) {
    renderStatus_.reset();
    status_ = Status::kFailed;
    return;
  }
  context_ = context;
  context_->ResetBudget();
  device_ = device;
  options_ = options;
  layer_ = 0;
  position_ = nullptr;
  if (!device_->StartRendering()) {
    status_ = Status::kFailed;
    return;
  }
  status_ = Status::kToBeContinued;
  // The pause is asked before the first object too, so a host can start a
  // render and draw it later.
  if (pause && pause->NeedToPauseNow()) return;
  Run(pause);
}

void CPdfiumProgressiveRenderer::Continue(IPdfiumPause* pause) {
  if (status_ != Status::kToBeContinued) return;
  Run(pause);
}

void CPdfiumProgressiveRenderer::Run(IPdfiumPause* pause) {
  int drawn = 0;
  while (layer_ < context_->GetLayerCount()) {
    const CPdfiumRenderContext::Layer* layer = context_->GetLayer(layer_);
    if (!renderStatus_) {
      renderStatus_ = std::make_unique<CPdfiumRenderStatus>(context_, device_, options_);
      renderStatus_->BeginList(layer->objectHolder, layer->matrix);
      position_ = layer->objectHolder->GetHeadPosition();
    }
    while (position_) {
      renderStatus_->RenderObject(CPdfiumPageObjects::GetObjectAt(position_));
      position_ = CPdfiumPageObjects::GetNextPosition(position_);
      if (++drawn % pdfium_render_limits::kObjectsPerPause == 0 && position_ && pause && pause->NeedToPauseNow()) {
        // Bring the device's pixels up to date for the caller.
        device_->EndRendering();
        return;
      }
    }
    renderStatus_->EndList();
    renderStatus_.reset();
    ++layer_;
  }
  device_->EndRendering();
  status_ = Status::kDone;
}
