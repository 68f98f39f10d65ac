#include "platform/pdf/page/pdfium_type3_form.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/object/pdfium_stream.h"

CPdfiumType3Form::~CPdfiumType3Form() = default;

std::unique_ptr<IPdfiumType3Form> PdfiumLoadType3Form(CPdfiumType3Font& font, CPdfiumType3Char& glyph, int level) {
  if (!glyph.GetCharProc()) return nullptr;
  auto form = std::make_unique<CPdfiumType3Form>(font.GetDocument(), nullptr, glyph.GetCharProc(),
                                                 glyph.GetResources());
  CPdfiumNestingChain chain(level);
  if (CPdfiumNestingChain::Scope scope(chain, glyph.GetCharProc()); scope) {
    CPdfiumContentParseBudget budget;
    CPdfiumContentParser::Context context{&budget, &chain};
    form->ParseContent(nullptr, &context);
  }
  return form;
}
