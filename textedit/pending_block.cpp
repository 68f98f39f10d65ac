// Stand-ins for makers whose objects are not built yet: each answers null
// (or false) with last error 0x80004001. The file goes when they are.

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "textedit/text_objects.h"

namespace {
template <class T>
T* NotBuilt(T** out = nullptr) {
  if (out) *out = nullptr;
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}
}  // namespace

IPdfTextBlock* CreateTextBlockObject(IPdfTextBlock** out, textedit::CBaseBlock*) { return NotBuilt(out); }
textedit::CBaseBlock* GetEngineBlock(IPdfUnknown*) { return nullptr; }
IPdfEditStep* CreatePageTextBlock(IPdfTextPage*, IPdfTextBlock** out, const PdfMatrix*, const PdfPoint*,
                                  const PdfPoint*, IPdfFontObject*, IPdfWideString*, float, bool) {
  NotBuilt(out);
  return NotBuilt<IPdfEditStep>();
}
IPdfEditStep* RemovePageTextBlock(IPdfTextPage*, IPdfTextBlock*) { return NotBuilt<IPdfEditStep>(); }
IPdfEditStep* PastePageTextBlock(IPdfTextPage*, IPdfTextBlock** out, IPdfBuffer*, const PdfMatrix*, float, float) {
  NotBuilt(out);
  return NotBuilt<IPdfEditStep>();
}
