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

IPdfTextRangeGeometry* CreateRangeGeometry(IPdfTextRangeGeometry** out,
                                           const std::shared_ptr<textedit::CTextEditPage>&) {
  return NotBuilt(out);
}
IPdfQuadList* GetRangeBetweenPoints(textedit::CTextEditPage*, const PdfPoint*, const PdfPoint*) {
  return NotBuilt<IPdfQuadList>();
}
IWordSegmenter* CreateWordSegmenterObject(IWordSegmenter** out, std::shared_ptr<textedit::CWordSegmenter>) {
  return NotBuilt(out);
}
std::shared_ptr<textedit::CWordSegmenter> GetEngineWordSegmenter(IPdfUnknown*) { return nullptr; }
