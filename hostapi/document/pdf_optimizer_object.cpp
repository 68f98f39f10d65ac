#include "hostapi/document/pdf_optimizer_object.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "fonts/embed/font_resubsetter.h"
#include "hostapi/document/pdf_page.h"
#include "hostapi/base/progress_adapter.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

// Runs `pass` over the page's parsed content, parsing it for the pass when
// the host has not; false without a page.
template <typename Pass>
bool WithParsedPage(IPdfPage* page, Pass pass) {
  CEnginePage* engine = GetEnginePage(page);
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  if (!platform) return false;
  const bool parsedHere = !engine->IsContentParsed();
  if (parsedHere && !engine->ParseContent()) return false;
  const bool done = pass(platform);
  if (parsedHere) engine->ClearCaches();
  return done;
}

}  // namespace

CPdfOptimizerObject::CPdfOptimizerObject(CEngineDocument* document)
    : optimizer_(document ? std::make_unique<CPdfOptimizer>(document) : nullptr) {
  if (optimizer_) optimizer_->SetFontPass(&ResubsetDocumentFonts);
}

IPdfOptimizer* NewPdfOptimizer(CEngineDocument* document) {
  auto* object = new (std::nothrow) CPdfOptimizerObject(document);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

CPdfOptimizer* CPdfOptimizerObject::Enter() {
  SetPdfLastError(optimizer_ ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation);
  return optimizer_.get();
}

ImageOptionSet CPdfOptimizerObject::Group(uint32_t resampling, uint32_t target, uint32_t threshold,
                                          uint32_t compression, uint32_t quality) {
  ImageOptionSet group;
  group.DownsampleMode = resampling;
  group.TargetResolution = target;
  group.ThresholdResolution = threshold;
  group.Compression = compression;
  group.Quality = quality;
  return group;
}

bool CPdfOptimizerObject::RemoveUnusedObjects() {
  CPdfOptimizer* optimizer = Enter();
  return optimizer && optimizer->RemoveUnusedObjects();
}

void CPdfOptimizerObject::OptimizeResources(IPdfProgress* progress) {
  CPdfOptimizer* optimizer = Enter();
  if (!optimizer) return;
  CProgressAdapter adapter(progress);
  optimizer->OptimizeResources(&adapter);
}

void CPdfOptimizerObject::SetColorImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold,
                                               uint32_t compression, uint32_t quality) {
  if (Enter()) color_ = Group(resampling, target, threshold, compression, quality);
}

void CPdfOptimizerObject::SetGrayImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold,
                                              uint32_t compression, uint32_t quality) {
  if (Enter()) gray_ = Group(resampling, target, threshold, compression, quality);
}

void CPdfOptimizerObject::SetMonoImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold,
                                              uint32_t compression, uint32_t quality) {
  if (Enter()) mono_ = Group(resampling, target, threshold, compression, quality);
}

void CPdfOptimizerObject::OptimizePageImages(IPdfPage* page, bool /*onlyIfSmaller*/) {
  CPdfOptimizer* optimizer = Enter();
  // An image is never made larger: new data not smaller than the stored
  // stream is dropped and the image stays as it was, resampled or not.
  // A page not parsed yet that draws no image is left unparsed.
  CEnginePage* engine = GetEnginePage(page);
  if (optimizer && engine && engine->GetPlatformPage() && !engine->IsContentParsed() &&
      !CPdfOptimizer::PageMayDrawImages(engine->GetPlatformPage())) {
    return;
  }
  const bool done = optimizer && WithParsedPage(page, [&](CPdfiumPage* platform) {
                      optimizer->ReencodeImages(platform, true, color_, gray_, mono_);
                      return true;
                    });
  if (!done) SetPdfLastError(PdfErrorCode::kInvalidOperation);
}

uint32_t CPdfOptimizerObject::CountUnusedObjects() {
  CPdfOptimizer* optimizer = Enter();
  return optimizer ? optimizer->FindUnusedObjects() : 0;
}

float CPdfOptimizerObject::GetMedianImageResolution() {
  CPdfOptimizer* optimizer = Enter();
  return optimizer ? optimizer->GetMedianImageResolution() : 0.0f;
}

bool CPdfOptimizerObject::StripMetadata() {
  if (optimizer_) optimizer_->StripMetadata();
  return true;
}

bool CPdfOptimizerObject::RewritePageContent(IPdfPage* page, bool recurseForms) {
  CPdfOptimizer* optimizer = Enter();
  const bool done = optimizer && WithParsedPage(page, [&](CPdfiumPage* platform) {
                      return optimizer->RewritePageContent(platform, recurseForms);
                    });
  SetPdfLastError(done ? PdfErrorCode::kSuccess : PdfErrorCode::kInvalidOperation);
  return done;
}

void CPdfOptimizerObject::SetUnusedSwitch(bool value) {
  if (Enter()) unusedSwitch_ = value;
}

void CPdfOptimizerObject::SetTrueTypePass(bool value) {
  if (CPdfOptimizer* optimizer = Enter()) optimizer->SetSubsetGlyphs(value);
}
