#pragma once

// CPdfRenderer: the public page renderer over the platform's progressive
// renderer. Each render resets the renderer, builds a render context for
// the page (its content as one layer, then its annotations' appearances)
// and draws it into the target's device, pausing when the host's progress
// object asks. While a render is under way (status 1) the renderer holds a
// reference to the page and to the target, so that ContinueRender never
// draws a page or into a target the host has released; the next render,
// or the end of this one, lets them go.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/render/pdfium_progressive_renderer.h"
#include "platform/pdf/render/pdfium_render_options.h"

class CPdfiumPageObjects;
class CPdfiumRenderContext;

class CPdfRenderer final : public CPdfRefCounted<IPdfRenderer> {
 public:
  CPdfRenderer();

  IPdfBitmapObject* CreateBitmap(uint32_t format, int32_t width, int32_t height, uint32_t pitch) override;
  IPdfBitmapObject* CreateBitmapOnBuffer(uint32_t format, int32_t width, int32_t height, uint8_t* buffer,
                                         uint32_t pitch) override;
  IPdfBitmap* AttachBitmap(IPdfBitmapObject* bitmap) override;
  void ContinueRender(IPdfProgress* progress) override;
  uint32_t GetRenderStatus() override;
  bool RenderPage(IPdfPage* page, uint32_t flags, uint32_t usage, IPdfBitmap* target, const PdfMatrix& matrix,
                  IPdfProgress* progress) override;
  bool RenderPageObjects(IPdfUnknown* list, uint32_t unused, IPdfBitmap* target, const PdfMatrix& matrix,
                         IPdfProgress* progress) override;
  bool RenderObject(IPdfUnknown* form, uint32_t unused, IPdfBitmap* target, const PdfMatrix& matrix,
                    IPdfProgress* progress) override;
  void* NotSupported13() override;
  IPdfBitmap* AttachContext(void* cairoContext, uint32_t deviceClass) override;
  void* NotSupported15() override;
  void* NotSupported16() override;
  bool RenderWithOptionalContent(IPdfPage* page, uint32_t flags, uint32_t usage, IPdfBitmap* target,
                                 const PdfMatrix& matrix, IPdfProgress* progress,
                                 IPdfUnknown* optionalContent) override;

 private:
  ~CPdfRenderer() override;

  // The host's stop query as the platform's pause.
  class ProgressPause final : public IPdfiumPause {
   public:
    bool NeedToPauseNow() override { return progress_ && progress_->IsStopRequested(); }
    IPdfProgress* progress_ = nullptr;
  };

  // Drops the render in progress and what it holds.
  void Reset();
  // Lets go of the page and target once the render is over.
  void ReleaseWhenFinished();
  // Renders the objects of `holder` into the target's device under the
  // matrix: as a page layer when `asPage`, else in a context of the
  // holder's document without resources. `source` is held until the end.
  bool RenderHolder(CPdfiumPageObjects* holder, bool asPage, IPdfUnknown* source, IPdfBitmap* target,
                    const PdfMatrix& matrix, IPdfProgress* progress);

  CPdfiumProgressiveRenderer renderer_;
  std::unique_ptr<CPdfiumRenderContext> context_;
  CPdfiumRenderOptions options_;
  // The optional-content state the next RenderPage draws with.
  std::shared_ptr<CPdfiumOcContext> nextOcContext_;
  ProgressPause pause_;
  PdfRef<IPdfPage> page_;
  // The page-object list or form of a render of slot 11 or 12.
  PdfRef<IPdfUnknown> source_;
  PdfRef<IPdfBitmap> target_;
};

// A new renderer for the factory's creation slot; null with 0x8007000e when
// it cannot be allocated.
IPdfRenderer* NewPdfRenderer();
