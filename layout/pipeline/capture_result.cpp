/*
 * The constructor does the whole extraction: it copies the request into the capture context and
 * runs ExtractPageElements on it. The other methods work on the context that run left behind, so
 * they answer for that one page.
 */
#include "layout/pipeline/capture_result.h"

#include "layout/extract/font_match_cache.h"
#include "layout/extract/page_capture.h"
#include "layout/extract/text_page.h"
#include "platform/pdf/page/pdfium_text_object.h"

CCaptureResult::CCaptureResult(const PageCaptureRequest& request) : recognizer_(request.recognizer) {
  // The negative index is turned away before the cast to unsigned, where -1 would become
  // 4294967295.
  if (!request.document || !request.page || !request.orderCounter || request.pageIndex < 0) return;
  capture_.document = request.document;
  capture_.pageIndex = static_cast<uint32_t>(request.pageIndex);
  capture_.layoutPage = request.page;
  capture_.orderCounter = request.orderCounter;
  capture_.analyseGrids = request.options[0];
  capture_.takeGridsAlways = request.options[1];
  capture_.analyserOption = request.options[2];
  capture_.clipAware = request.collectorFlag;
  capture_.keepType3Text = request.rasterizeText;
  if (request.fontMatchCache) {
    // The context's cache, made on the first page that needs it.
    if (!*request.fontMatchCache) *request.fontMatchCache = std::make_shared<CFontMatchCache>();
    capture_.fontMatchCache = *request.fontMatchCache;
  }
  // The context points into this object, so the pointer holds while the object lives, and it has
  // to be set before extraction starts.
  capture_.recognizer = &recognizer_;
  ExtractPageElements(capture_, request.frameMode);
}

bool CCaptureResult::HasUnmappedGlyphs() const {
  return capture_.textPage && !capture_.textPage->GetUnmappedWords().empty();
}

bool CCaptureResult::RasterizeGlyphRegions(const std::wstring& imagePath, std::vector<CPdfiumPageObject*>* objects) {
  std::vector<CPdfiumTextObject*> texts;
  // The list is filled as text objects and then copied into the caller's base-class vector,
  // replacing its contents even when the result is false.
  bool measured = AddUnmappedGlyphRasters(capture_, imagePath, &texts);
  if (objects) objects->assign(texts.begin(), texts.end());
  return measured;
}
