/*
 * Captures one document page with grid analysis, runs the text stages over it in place, then swaps
 * its graphic elements for pictures cut from a rendered page image. The stages share the page and
 * the document's layout context: links are first taken out into the context for this page index,
 * then set on the page's text. A failed capture returns before *builder is touched.
 */
#include "tests/layout/export/corpus_layout.h"

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/text/direction_pass.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_effects_identifier.h"

namespace export_test {

CLayoutPage* LayOutCorpusPage(capturetest::CapturedDocument& doc, int index,
                              std::shared_ptr<CPageImageBuilder>* builder) {
  capturetest::Options options;
  options.analyseGrids = true;
  CLayoutPage* page = doc.Capture(index, options);
  if (!page) return nullptr;
  CTextSpecialEffectsIdentifier().IdentifyEncloseText(page);
  CTextElementLayout().Layout(page);
  CTextSpecialEffectsIdentifier().Identify(page);
  CLayoutContext& context = doc.GetContext();
  CProcessLink::TakeoutLinks(&context.links, doc.GetDocument(), index);
  CProcessLink::SetTextLink(&context.links, page);
  CTextPostPass().Run(page);
  MakeDirectionPass(2)->Run(page);
  *builder = std::make_shared<CPageImageBuilder>(page->GetEnginePage());
  // When rendering fails, the page is still returned with its original elements, and *builder is
  // set all the same.
  if ((*builder)->Render(true, 72)) {
    for (auto& element : page->pictureElements) {
      if (!element) continue;
      auto picture = (*builder)->MakePicture(element->rect, page);
      if (!picture) continue;
      picture->orderNumber = element->orderNumber;
      picture->index = element->index;
      picture->link = element->link;
      element = picture;
    }
  }
  return page;
}

}  // namespace export_test
