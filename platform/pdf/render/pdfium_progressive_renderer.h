#pragma once

// CPdfiumProgressiveRenderer: draws a render context onto a device in
// steps. Before the first object and after every
// pdfium_render_limits::kObjectsPerPause objects it asks the pause whether
// to stop; a stopped render (status 1) resumes with
// Continue where it stopped. The device's pixels are brought up to date
// at each pause and at the end. Status: 0 ready, 1 to be continued,
// 2 done, 3 failed (started again without Reset, or without a context or
// device). The context, device and options must outlive the render.

#include <cstddef>
#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumRenderContext;
class CPdfiumRenderDevice;
class CPdfiumRenderStatus;
class IPdfiumPause;
struct CPdfiumRenderOptions;
struct CPdfiumPageObjectNode;

class CPdfiumProgressiveRenderer {
 public:
  enum class Status : int {
    kReady = 0,
    kToBeContinued = 1,
    kDone = 2,
    kFailed = 3,
  };

  CPdfiumProgressiveRenderer();
  ~CPdfiumProgressiveRenderer();
  CPdfiumProgressiveRenderer(const CPdfiumProgressiveRenderer&) = delete;
  CPdfiumProgressiveRenderer& operator=(const CPdfiumProgressiveRenderer&) = delete;

  Status GetStatus() const { return status_; }
  // Back to status 0, dropping a render in progress.
  void Reset();
  // Starts drawing `context` onto `device` with `options` (may be null),
  // pausing as `pause` (may be null) asks. Starting while the status is
  // not 0 fails the render (status 3).
  void Start(CPdfiumRenderContext* context, CPdfiumRenderDevice* device, const CPdfiumRenderOptions* options,
             IPdfiumPause* pause);
  // Goes on with a render of status 1; nothing otherwise.
  void Continue(IPdfiumPause* pause);

 private:
  void Run(IPdfiumPause* pause);

  Status status_ = Status::kReady;
  CPdfiumRenderContext* context_ = nullptr;
  CPdfiumRenderDevice* device_ = nullptr;
  const CPdfiumRenderOptions* options_ = nullptr;
  size_t layer_ = 0;
  CPdfiumPageObjectNode* position_ = nullptr;
  std::unique_ptr<CPdfiumRenderStatus> renderStatus_;
};
