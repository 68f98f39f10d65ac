// Damaged files through the text stages: the paths, images and link
// annotations of every loadable page of each mutant (and of the damaged
// corpus files), with a frame of words laid over the page, go through
// every stage in the pipeline's order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layout/model/layout_context.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/text/direction_pass.h"
#include "layout/text/graphic_element_layout.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_special_effects_identifier.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/layout/text/text_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

void RunTextStages(CEngineDocument& document, int index) {
  std::shared_ptr<CEnginePage> page = document.GetPage(index);
  if (!page) return;
  CLayoutPage layout;
  if (!layout.Load(page, nullptr)) return;
  if (const CPdfiumPage* platform = page->GetPlatformPage()) {
    for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      if (!object) continue;
      if (object->IsPath()) {
        auto element = std::make_shared<CPathElement>(object->AsPath(), CPdfiumMatrix());
        element->rect = object->GetBBox();
        element->orderNumber = layout.pathElements.size() + 1;
        layout.pathElements.push_back(element);
      } else if (object->IsImage()) {
        auto element = std::make_shared<CRasterElement>(object->GetBBox(), object);
        element->orderNumber = layout.pictureElements.size() + 1;
        layout.pictureElements.push_back(element);
      }
    }
  }
  // Words over the page: labels, bullets, Hebrew, an enclosing symbol.
  const CPdfiumRect box = layout.GetPageSize();
  text_fixture::FrameBuilder builder;
  const float left = std::isfinite(box.left) ? box.left + 36.0f : 36.0f;
  const float top = std::isfinite(box.top) ? box.top - 48.0f : 700.0f;
  const wchar_t* lines[] = {L"1. first item of the list here", L"2. second item \u25CB 5",
                            L"\u2022 bullet words over graphics", L"\u05D0\u05D1 \u05D2\u05D3 hello 42 \u05D4"};
  for (int i = 0; i < 12; ++i)
    builder.AddLine(left + 3.0f * static_cast<float>(i % 3), top - 14.0f * static_cast<float>(i), lines[i % 4]);
  auto frame = builder.Build();
  layout.items.push_back(frame);

  CLayoutContext context;
  CTextSpecialEffectsIdentifier().IdentifyEncloseText(&layout);
  CTextElementLayout().Layout(&layout);
  CTextSpecialEffectsIdentifier().Identify(&layout);
  CProcessLink::TakeoutLinks(&context.links, &document, index);
  CProcessLink::SetTextLink(&context.links, &layout);
  CGraphicElementLayout().Layout(&layout);
  CProcessLink::SetImageLink(&context.links, &layout);
  CTextPostPass().Run(&layout);
  MakeDirectionPass(2)->Run(&layout);
  MakeDirectionPass(1)->Run(&layout);
  EXPECT_FALSE(frame->bands.empty());
}

TEST(Mutation, DamagedPagesThroughTheTextStages) {
  vantrel::testing::ForEachCorpusMutant(24, 6, 10.0, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    CEngineDocument document;
    if (model_test::LoadBytes(document, m.bytes, "user") != kEngineLoadSuccess) return;
    const int pages = std::min(document.GetPageCount(), 3);
    for (int i = 0; i < pages; ++i) RunTextStages(document, i);
  });
}

TEST(Damage, DamagedCorpusFilesThroughTheTextStages) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0 && name != "rl-links-outline.pdf" && name != "mu-annots.pdf") continue;
    SCOPED_TRACE(name);
    CEngineDocument document;
    if (model_test::LoadCorpus(document, name) != kEngineLoadSuccess) continue;
    for (int i = 0; i < document.GetPageCount(); ++i) RunTextStages(document, i);
  }
}

}  // namespace
