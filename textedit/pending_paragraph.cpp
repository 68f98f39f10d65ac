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

IPdfTextEditor* CreateTextEditor(IPdfTextEditor** out, textedit::CEditParagraph*) { return NotBuilt(out); }
textedit::CEditParagraph* GetEngineParagraph(IPdfUnknown*) { return nullptr; }
IPdfEditStep* CreatePageParagraph(IPdfTextPage*, IPdfTextEditor** out, const PdfMatrix*, const PdfPoint*,
                                  const PdfPoint*, IPdfFontObject*, IPdfWideString*, float) {
  NotBuilt(out);
  return NotBuilt<IPdfEditStep>();
}
IPdfEditStep* RemovePageParagraph(IPdfTextPage*, IPdfTextEditor*) { return NotBuilt<IPdfEditStep>(); }
IPdfEditStep* PastePageParagraph(IPdfTextPage*, IPdfTextEditor** out, IPdfBuffer*, const PdfMatrix*, float, float) {
  NotBuilt(out);
  return NotBuilt<IPdfEditStep>();
}
