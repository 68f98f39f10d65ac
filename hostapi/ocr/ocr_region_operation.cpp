/*
 * Turns OCR work on one page of a document into edit steps. Create builds the operation, and
 * Prepare fills pages_ with at most one page state. Apply, PrePerform and RestorePageRegion each
 * wrap commands on that state's model in a new pending step, while Preview draws the model's
 * preview page straight into the caller's bitmap. Because the steps share one model, what one
 * step's command leaves there is what the next one works with.
 */
#include "hostapi/ocr/ocr_region_operation.h"

#include <exception>
#include <new>

#include "api/logger.h"
#include "api/public/pdf_pages.h"
#include "hostapi/ocr/ocr_region_page.h"
#include "hostapi/ocr/ocr_session.h"
#include "hostapi/ocr/ocr_trace.h"
#include "hostapi/base/pdf_render_target.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_progressive_renderer.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "hostapi/text/edit_step.h"

COcrRegionOperation::COcrRegionOperation(COcrSession* session, IPdfDocument* document, int64_t index)
    : session_(session), document_(PdfRef<IPdfDocument>::Share(document)), index_(index) {
  if (session_) session_->AddRef();
}

COcrRegionOperation::~COcrRegionOperation() {
  // The page states were built with the session and a page of the document, so they go first, then
  // the document, and the session last.
  pages_.clear();
  document_.Reset();
  if (session_) session_->Release();
}

COcrRegionOperation* COcrRegionOperation::Create(COcrSession* session, IPdfDocument* document, int64_t index) {
  if (!session || !document) return nullptr;
  auto* operation = new (std::nothrow) COcrRegionOperation(session, document, index);
  if (!operation) return nullptr;
  bool prepared = false;
  try {
    // Exceptions are caught here so that the operation is released on that path too; its
    // destructor gives back the session reference.
    prepared = operation->Prepare();
  } catch (const std::exception&) {
    prepared = false;
  }
  if (!prepared) {
    operation->Release();
    return nullptr;
  }
  return operation;
}

bool COcrRegionOperation::Prepare() {
  pages_.clear();
  PdfRef<IPdfPages> pages(document_->GetPages());
  if (!pages) return false;
  // -1 succeeds with pages_ empty, so later calls yield steps without commands. For a document of
  // 5 pages the other valid values are 0 to 4.
  if (index_ == -1) return true;
  if (index_ < 0 || index_ >= pages->GetCount()) return false;
  PdfRef<IPdfPage> page(pages->GetPage(index_));
  if (!page) return false;
  auto state = std::make_shared<COcrRegionPage>(page.Get(), session_, index_);
  // A page that cannot be prepared leaves the operation without a page.
  if (state->Prepare()) pages_.push_back(std::move(state));
  return true;
}

CEditStep* COcrRegionOperation::NewPendingStep() {
  CEditStep* step = CreateEditStep();
  if (!step) return nullptr;
  InitUndoGroup(step);
  step->SetPending();
  return step;
}

template <class MakeCommand>
IPdfEditStep* COcrRegionOperation::StepOverPages(MakeCommand make) {
  PdfRef<CEditStep> step(NewPendingStep());
  if (!step) return nullptr;
  try {
    for (const auto& state : pages_) {
      if (!state->Model()) continue;
      // Reserve runs before the command is made, so if it throws there is no command yet to lose.
      step->GetUndoGroup()->Reserve();
      step->GetUndoGroup()->Add(make(state->Model()));
    }
  } catch (const std::exception&) {
    // The local reference still owns the step here, so a half-filled step is released; on success
    // Detach hands that reference to the caller.
    return nullptr;
  }
  return step.Detach();
}

IPdfEditStep* COcrRegionOperation::Apply() {
  OcrTrace(nsUtility::kLogWarning, "Apply");
  return StepOverPages(&NewPageEditCommand);
}

IPdfEditStep* COcrRegionOperation::PrePerform() {
  OcrTrace(nsUtility::kLogWarning, "PrePerform");
  return StepOverPages(&NewOcrPrePerformCommand);
}

IPdfEditStep* COcrRegionOperation::RestorePageRegion(int64_t pageIndex, const PdfRect* rect) {
  OcrTrace(nsUtility::kLogWarning, "RestorePageRegion");
  PdfRef<CEditStep> step(NewPendingStep());
  if (!step) return nullptr;
  // Without a rectangle the caller gets a valid step with no commands, not null.
  if (!rect) return step.Detach();
  CPdfiumRect area;
  area.left = rect->left;
  area.right = rect->right;
  area.bottom = rect->bottom;
  area.top = rect->top;
  try {
    for (const auto& state : pages_) {
      if (state->Index() != pageIndex || !state->Model()) continue;
      step->GetUndoGroup()->Reserve();
      step->GetUndoGroup()->Add(NewOcrRestoreRegionCommand(state->Model(), area));
      break;
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  return step.Detach();
}

bool COcrRegionOperation::Preview(IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress*, int64_t pageIndex,
                                  const PdfMatrix* matrix) {
  OcrTrace(nsUtility::kLogWarning, "Preview");
  if (!renderer || !target) return false;
  for (const auto& state : pages_) {
    if (state->Index() != pageIndex) continue;
    CPdfiumPage* preview = state->Model() ? state->Model()->GetPreviewPage() : nullptr;
    CPdfiumRenderDevice* device = GetEngineBitmap(target);
    if (!preview || !device || !device->GetDriver()) return false;
    // Without a matrix the identity is used, which leaves the coordinates as they are.
    const PdfMatrix m = matrix ? *matrix : PdfMatrix{1, 0, 0, 1, 0, 0};
    try {
      // The preview's objects alone, drawn to the end in one go.
      CPdfiumRenderContext context(preview);
      context.AppendLayer(preview, CPdfiumMatrix(m.a, m.b, m.c, m.d, m.e, m.f));
      CPdfiumProgressiveRenderer drawer;
      drawer.Start(&context, device, nullptr, nullptr);
      // Only a finished drawing counts as success; any other status gives false.
      return drawer.GetStatus() == CPdfiumProgressiveRenderer::Status::kDone;
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}
