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

IPdfTextPage* CreateTextPage(IPdfTextPage** out, CEngineDocument*, CPdfiumPage*) { return NotBuilt(out); }
textedit::CTextEditPage* GetEngineModel(IPdfUnknown*) { return nullptr; }
IPdfQuadList* CreateQuadList(IPdfQuadList** out) { return NotBuilt(out); }
std::vector<PdfQuad>* GetQuadStorage(IPdfQuadList*) { return nullptr; }
IPdfFloatList* CreateFloatList(IPdfFloatList** out, std::vector<float>) { return NotBuilt(out); }
