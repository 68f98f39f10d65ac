#include "hostapi/document/pdf_renderer.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/optional_content_ids.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "hostapi/base/pdf_bitmap_object.h"
#include "hostapi/document/pdf_page.h"
#include "hostapi/base/pdf_render_target.h"
#include "hostapi/base/fail.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_cairo_context_device.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"

namespace {

IPdfBitmap* NewTarget(PdfRef<IPdfBitmapObject> source, std::unique_ptr<CPdfiumBitmap> bitmap,
                      std::unique_ptr<CPdfiumRenderDevice> device) {
  auto* target = new (std::nothrow) CPdfRenderTarget(std::move(source), std::move(bitmap), std::move(device));
  if (!target) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return target;
}

}  // namespace

CPdfRenderer::CPdfRenderer() = default;

CPdfRenderer::~CPdfRenderer() { Reset(); }

IPdfRenderer* NewPdfRenderer() {
  auto* renderer = new (std::nothrow) CPdfRenderer();
  if (!renderer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return renderer;
}

void CPdfRenderer::Reset() {
  renderer_.Reset();
  context_.reset();
  options_ = CPdfiumRenderOptions();
  pause_.progress_ = nullptr;
  target_.Reset();
  page_.Reset();
  source_.Reset();
}

void CPdfRenderer::ReleaseWhenFinished() {
  pause_.progress_ = nullptr;
  if (renderer_.GetStatus() == CPdfiumProgressiveRenderer::Status::kToBeContinued) return;
  context_.reset();
  target_.Reset();
  page_.Reset();
  source_.Reset();
}

IPdfBitmapObject* CPdfRenderer::CreateBitmap(uint32_t format, int32_t width, int32_t height, uint32_t pitch) {
  return CreateBitmapOnBuffer(format, width, height, nullptr, pitch);
}

IPdfBitmapObject* CPdfRenderer::CreateBitmapOnBuffer(uint32_t format, int32_t width, int32_t height,
                                                     uint8_t* buffer, uint32_t pitch) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (pitch > INT32_MAX) return Fail<IPdfBitmapObject*>(PdfErrorCode::kInvalidArgument, nullptr);
  std::unique_ptr<CPdfiumBitmap> bitmap =
      CPdfiumBitmap::Create(width, height, format, buffer, static_cast<int>(pitch));
  if (!bitmap) return Fail<IPdfBitmapObject*>(PdfErrorCode::kInvalidArgument, nullptr);
  return NewPdfBitmapObject(bitmap.release(), true);
}

IPdfBitmap* CPdfRenderer::AttachBitmap(IPdfBitmapObject* bitmap) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!bitmap) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return NewTarget(PdfRef<IPdfBitmapObject>(), nullptr, nullptr);
  }
  PdfRef<IPdfBitmapObject> source = PdfRef<IPdfBitmapObject>::Share(bitmap);
  const int32_t width = bitmap->GetWidth();
  const int32_t height = bitmap->GetHeight();
  const uint32_t format = bitmap->GetFormat();
  const uint32_t pitch = bitmap->GetPitch();
  uint8_t* pixels = bitmap->GetBuffer();
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::unique_ptr<CPdfiumBitmap> platform;
  if (pixels && pitch <= INT32_MAX) platform = CPdfiumBitmap::Create(width, height, format, pixels, static_cast<int>(pitch));
  if (!platform) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return NewTarget(std::move(source), nullptr, nullptr);
  }
  auto device = std::make_unique<CPdfiumRenderDevice>();
  if (!device->AttachBitmap(platform.get())) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    device.reset();
  }
  return NewTarget(std::move(source), std::move(platform), std::move(device));
}

IPdfBitmap* CPdfRenderer::AttachContext(void* cairoContext, uint32_t) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto driver = std::make_unique<CPdfiumCairoContextDevice>();
  if (!driver->Attach(cairoContext)) return Fail<IPdfBitmap*>(PdfErrorCode::kLoadFailed, nullptr);
  auto device = std::make_unique<CPdfiumRenderDevice>();
  device->SetDriver(std::move(driver));
  return NewTarget(PdfRef<IPdfBitmapObject>(), nullptr, std::move(device));
}

void CPdfRenderer::ContinueRender(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (renderer_.GetStatus() != CPdfiumProgressiveRenderer::Status::kToBeContinued) return;
  pause_.progress_ = progress;
  renderer_.Continue(&pause_);
  ReleaseWhenFinished();
}

uint32_t CPdfRenderer::GetRenderStatus() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<uint32_t>(renderer_.GetStatus());
}

bool CPdfRenderer::RenderPage(IPdfPage* page, uint32_t flags, uint32_t usage, IPdfBitmap* target,
                              const PdfMatrix& matrix, IPdfProgress* progress) {
  if (!page || !target) return Fail(PdfErrorCode::kNullOutPointer, false);
  CPdfiumRenderDevice* device = GetEngineBitmap(target);
  CEnginePage* engine = GetEnginePage(page);
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  if (!device || !device->GetDriver() || !platform) return Fail(PdfErrorCode::kInvalidArgument, false);
  Reset();
  options_.ocContext = std::move(nextOcContext_);
  nextOcContext_.reset();
  SetPdfLastError(PdfErrorCode::kSuccess);
  page_ = PdfRef<IPdfPage>::Share(page);
  target_ = PdfRef<IPdfBitmap>::Share(target);
  if (flags & kPdfRenderContent) engine->ParseContent(false);
  const bool printing = usage == kPdfRenderUsagePrint;
  if (printing) options_.flags |= CPdfiumRenderOptions::kPrinting;
  context_ = std::make_unique<CPdfiumRenderContext>(platform);
  const CPdfiumMatrix toDevice(matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f);
  if (flags & kPdfRenderContent) context_->AppendLayer(platform, toDevice);
  const uint32_t show = ((flags & kPdfRenderAnnotations) ? pdfium_annot_show::kOrdinary : 0) |
                        ((flags & kPdfRenderWidgets) ? pdfium_annot_show::kWidgets : 0);
  if (show != 0) {
    if (CPdfiumAnnotList* annots = engine->GetAnnotRenderList()) {
      annots->DisplayAnnots(platform, context_.get(), printing, toDevice, show, &options_);
    } else {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
    }
  }
  pause_.progress_ = progress;
  renderer_.Start(context_.get(), device, &options_, &pause_);
  ReleaseWhenFinished();
  return true;
}

bool CPdfRenderer::RenderHolder(CPdfiumPageObjects* holder, bool asPage, IPdfUnknown* source, IPdfBitmap* target,
                                const PdfMatrix& matrix, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumRenderDevice* device = GetEngineBitmap(target);
  if (!holder || !device || !device->GetDriver()) return Fail(PdfErrorCode::kInvalidArgument, false);
  Reset();
  source_ = PdfRef<IPdfUnknown>::Share(source);
  target_ = PdfRef<IPdfBitmap>::Share(target);
  context_ = asPage ? std::make_unique<CPdfiumRenderContext>(holder)
                    : std::make_unique<CPdfiumRenderContext>(holder->GetDocument());
  context_->AppendLayer(holder, CPdfiumMatrix(matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f));
  pause_.progress_ = progress;
  renderer_.Start(context_.get(), device, &options_, &pause_);
  ReleaseWhenFinished();
  return true;
}

bool CPdfRenderer::RenderPageObjects(IPdfUnknown* list, uint32_t, IPdfBitmap* target, const PdfMatrix& matrix,
                                     IPdfProgress* progress) {
  if (!list || !target) return Fail(PdfErrorCode::kNullOutPointer, false);
  CPdfiumPageObjects* holder = GetEnginePageObjectList(list);
  const CPdfiumDictionary* dict = holder ? holder->GetDict() : nullptr;
  const bool asPage = dict && dict->GetNameFor("Type") == "Page";
  return RenderHolder(holder, asPage, list, target, matrix, progress);
}

bool CPdfRenderer::RenderObject(IPdfUnknown* form, uint32_t, IPdfBitmap* target, const PdfMatrix& matrix,
                                IPdfProgress* progress) {
  if (!form || !target) return Fail(PdfErrorCode::kNullOutPointer, false);
  return RenderHolder(GetEngineFormXObject(form), false, form, target, matrix, progress);
}

void* CPdfRenderer::NotSupported13() { return Fail<void*>(PdfErrorCode::kNotSupported, nullptr); }
void* CPdfRenderer::NotSupported15() { return Fail<void*>(PdfErrorCode::kNotSupported, nullptr); }
void* CPdfRenderer::NotSupported16() { return Fail<void*>(PdfErrorCode::kNotSupported, nullptr); }

bool CPdfRenderer::RenderWithOptionalContent(IPdfPage* page, uint32_t flags, uint32_t usage, IPdfBitmap* target,
                                             const PdfMatrix& matrix, IPdfProgress* progress,
                                             IPdfUnknown* optionalContent) {
  // A null or foreign object draws every layer, as RenderPage does.
  nextOcContext_ = GetPlatformOcContext(optionalContent);
  const bool started = RenderPage(page, flags, usage, target, matrix, progress);
  nextOcContext_.reset();
  return started;
}
