/*
 * Sets up the capture of one page from the layout context, sharing that context's running counter
 * and font match cache instead of copying them.
 */
#include "layout/extract/capture_context.h"

#include "layout/extract/font_match_cache.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "platform/pdf/render/pdfium_oc_context.h"

CCaptureContext::CCaptureContext() = default;

// The counter and the page are held as plain pointers, so both arguments must outlive their use
// here; a negative page index becomes 0.
CCaptureContext::CCaptureContext(CLayoutContext& context, CLayoutPage& layout)
    : document(context.document),
      pageIndex(context.pageIndex < 0 ? 0 : static_cast<uint32_t>(context.pageIndex)),
      layoutPage(&layout),
      orderCounter(&context.orderCounter),
      analyseGrids(context.options[kLayoutOptionAnalyseGrids]),
      takeGridsAlways(context.options[kLayoutOptionKeepAllGrids]),
      analyserOption(context.options[kLayoutOptionAnalyserMode]),
      clipAware(context.options[kLayoutOptionAnnotationPictures] ? 0 : 1),
      keepType3Text(context.rasterizeText) {
  // A new cache is stored in the layout context first, so the next capture made from it finds the
  // same one.
  if (!context.fontMatchCache) context.fontMatchCache = std::make_shared<CFontMatchCache>();
  fontMatchCache = context.fontMatchCache;
}

CCaptureContext::~CCaptureContext() = default;
