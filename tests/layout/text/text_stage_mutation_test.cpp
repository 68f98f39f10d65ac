// Damaged files through the text stages: every loadable page of each
// mutant (and of the damaged corpus files) is captured, a frame of words
// is laid over it besides its own, and everything goes through every
// stage in the pipeline's order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layout/extract/element_grouper.h"
#include "layout/model/layout_context.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/text/direction_pass.h"
#include "layout/text/graphic_element_layout.h"
#include "layout/text/process_link.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_post_pass.h"
#include "layout/text/text_effects_identifier.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/layout/text/text_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using capturetest::CapturedDocument;

// Captures one page, adds the frame of words and runs the stages over both. Apart from the check
// on the frame's bands at the end, the test is that every stage copes with what the damaged page
// yields.
void RunTextStages(CapturedDocument& doc, int index) {
  capturetest::Options options;
  options.analyseGrids = true;
  CLayoutPage* captured = doc.Capture(index, options);
  if (!captured) return;
  CLayoutPage& layout = *captured;
  // Words over the page: labels, bullets, Hebrew, an enclosing symbol.
  const CPdfiumRect box = layout.GetPageSize();
  text_fixture::FrameBuilder builder;
  // A damaged page box can hold infinities or NaN, which would spread into every word's
  // coordinates; fixed positions take over for either edge.
  const float left = std::isfinite(box.left) ? box.left + 36.0f : 36.0f;
  const float top = std::isfinite(box.top) ? box.top - 48.0f : 700.0f;
  const wchar_t* lines[] = {L"1. first item of the list here", L"2. second item \u25CB 5",
                            L"\u2022 bullet words over graphics", L"\u05D0\u05D1 \u05D2\u05D3 hello 42 \u05D4"};
  for (int i = 0; i < 12; ++i)
    builder.AddLine(left + 3.0f * static_cast<float>(i % 3), top - 14.0f * static_cast<float>(i), lines[i % 4]);
  auto frame = builder.Build();
  layout.items.push_back(frame);

  CLayoutContext& context = doc.GetContext();
  // Enclosing symbols are looked for in raw lines, so this comes before Layout; Identify below
  // marks words in bands, which exist only after it.
  CTextSpecialEffectsIdentifier().IdentifyEncloseText(&layout);
  CTextElementLayout().Layout(&layout);
  CTextSpecialEffectsIdentifier().Identify(&layout);
  // The link steps share the context's list, so it is taken from the document for this page before
  // text and images are matched with it.
  CProcessLink::TakeoutLinks(&context.links, doc.GetDocument(), index);
  CProcessLink::SetTextLink(&context.links, &layout);
  CGraphicElementLayout().Layout(&layout);
  CProcessLink::SetImageLink(&context.links, &layout);
  CElementGrouper(&layout).Run();
  CTextPostPass().Run(&layout);
  MakeDirectionPass(2)->Run(&layout);
  MakeDirectionPass(1)->Run(&layout);
  // The local pointer keeps the frame alive whatever the stages did to the page's items. Its words
  // must have reached bands and not been pruned away entirely.
  EXPECT_FALSE(frame->bands.empty());
}

TEST(Mutation, DamagedPagesThroughTheTextStages) {
  vantrel::testing::ForEachCorpusMutant(24, 6, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    // Built from the byte range, so zero bytes inside the mutant do not cut it short.
    auto doc = CapturedDocument::FromBytes(std::string(m.bytes.begin(), m.bytes.end()), "user");
    // Leaves only this mutant; the remaining ones still run.
    if (!doc->IsOpen()) return;
    // At most three pages per mutant limit the run time; the corpus test below takes every page.
    const int pages = std::min(doc->PageCount(), 3);
    for (int i = 0; i < pages; ++i) RunTextStages(*doc, i);
  });
}

TEST(Damage, DamagedCorpusFilesThroughTheTextStages) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // two further files are let in by name.
    if (name.rfind("dmg-", 0) != 0 && name != "rl-links-outline.pdf" && name != "mu-annots.pdf") continue;
    SCOPED_TRACE(name);
    auto doc = CapturedDocument::FromCorpus(name);
    if (!doc->IsOpen()) continue;
    for (int i = 0; i < doc->PageCount(); ++i) RunTextStages(*doc, i);
  }
}

}  // namespace
