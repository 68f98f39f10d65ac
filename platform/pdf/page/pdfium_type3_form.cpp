#include "platform/pdf/page/pdfium_type3_form.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

CPdfiumType3Form::~CPdfiumType3Form() = default;

std::unique_ptr<IPdfiumType3Form> PdfiumLoadType3Form(CPdfiumType3Font& font, CPdfiumType3Char& glyph, int level) {
  if (!glyph.GetCharProc()) return nullptr;
  auto form = std::make_unique<CPdfiumType3Form>(font.GetDocument(), nullptr, glyph.GetCharProc(),
                                                 glyph.GetResources());
  CPdfiumNestingChain chain(level);
  if (CPdfiumNestingChain::Scope scope(chain, glyph.GetCharProc()); scope) {
    CPdfiumContentParseBudget budget;
    CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(font.GetDocument());
    if (cache) budget.formDraws = cache->Type3FormDraws();
    CPdfiumContentParser::Context context{&budget, &chain};
    form->ParseContent(nullptr, &context);
    if (cache) cache->Type3FormDraws() = budget.formDraws;
  }
  return form;
}
