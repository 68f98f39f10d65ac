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

IPdfTextPosition* CreateTextPosition(IPdfTextPosition** out, CEngineDocument*, const textedit::CTextCursor&) {
  return NotBuilt(out);
}
textedit::CTextCursor* GetTextCursor(IPdfUnknown*, uint32_t* error) {
  if (error) *error = PdfErrorCode::kInvalidArgument;
  return nullptr;
}
IPdfTextLine* CreateTextLine(IPdfTextLine** out, textedit::CEditLine*) { return NotBuilt(out); }
textedit::CEditLine* GetEngineLine(IPdfUnknown*) { return nullptr; }
IPdfTextRun* CreateTextRun(IPdfTextRun** out, textedit::CTextRun*, textedit::CEditLine*) { return NotBuilt(out); }
bool ToEngineAttributes(const PdfTextAttributes*, textedit::CTextAttributeRecord*, CEngineColorHolders*) {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return false;
}
PdfTextAttributes FromEngineAttributes(const textedit::CTextAttributeRecord&, CEngineDocument*) { return {}; }
