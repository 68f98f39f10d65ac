#include "layout/pipeline/page_pipeline.h"

#include <memory>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/path_element.h"
#include "layout/pipeline/page_image_builder.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"

void InstallPagePipeline(CLayoutContext& context) { context.SetPageProcessor(&ProcessPage); }

int ProcessPage(CLayoutContext& context, CEnginePage& page, CLayoutPage& layout) {
  CEngineDocument* document = context.document;
  int index = document ? document->GetPageIndex(&page) : -1;
  context.pageIndex = index;
  if (index < 0 || index >= document->GetPageCount()) return -1;
  ++context.pageCounter;
  context.imageBuilder = std::make_shared<CPageImageBuilder>(document->GetPage(index));
  context.extractionCounter = 0;

  bool plainPageImage = !context.layoutEnabled && context.outputKind != static_cast<uint32_t>(LayoutOutputKind::kText);
  if (!plainPageImage) return -1;
  RenderPageImage(context, layout, index, true);
  DropRasterElements(context, layout);

  if (!context.keepPictures) layout.pictureElements.clear();
  return 0;
}

void RenderPageImage(CLayoutContext& context, CLayoutPage& layout, int pageIndex, bool withText) {
  auto builder = std::make_shared<CPageImageBuilder>(context.document ? context.document->GetPage(pageIndex) : nullptr);
  context.imageBuilder = builder;
  builder->Render(withText, context.resolution);
  StorePageBitmap(builder, withText ? PageBitmapMode::kWithText : PageBitmapMode::kWithoutText, &layout,
                  context.debugFolder);
}

int DropRasterElements(CLayoutContext& context, CLayoutPage& layout) {
  layout.pictureElements.clear();
  layout.pathElements.clear();
  const std::shared_ptr<CEnginePage>& page = layout.GetEnginePage();
  if (context.imageBuilder && page) context.imageBuilder->EmitPicture(page->GetPageRect(), 0, &layout, -1);
  return layout.pictureElements.empty() ? -1 : 0;
}
