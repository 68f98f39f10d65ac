#pragma once

// The model build of the text-editing benchmarks: the text edit model of
// each page of a range built from the engine's pages, with its blocks and
// paragraphs counted.

#include <algorithm>
#include <memory>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace bench {

// Builds the model of pages first..last of `document` (1-based; the range
// ends at the last page) and adds to `counts` the pages built, their
// blocks and their paragraphs.
template <class Counts>
void BuildTextEditPages(CEngineDocument& document, int first, int last, Counts* counts) {
  last = std::min(last, document.GetPageCount());
  for (int number = first; number <= last; ++number) {
    std::shared_ptr<CEnginePage> page = document.GetPage(number - 1);
    if (!page) continue;
    page->ParseContent();
    CPdfiumPage* platform = page->GetPlatformPage();
    if (!platform) continue;
    auto model = textedit::CTextEditPage::Create(&document, platform, 1);
    model->Build({});
    ++counts->pages;
    for (const auto& direction : model->GetDirections()) {
      counts->blocks += direction->blocks.size();
      for (const auto& block : direction->blocks) counts->paragraphs += block->paragraphs.size();
    }
  }
}

}  // namespace bench
