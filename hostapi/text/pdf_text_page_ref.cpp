#include "hostapi/text/pdf_text_page_ref.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/pdf_text_page.h"

namespace {

IPdfTextPageRef* MakeRef(std::weak_ptr<textedit::CTextEditPage> model) {
  auto* reference = new (std::nothrow) CPdfTextPageRef(std::move(model));
  if (!reference) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return reference;
}

}  // namespace

IPdfTextPageRef* CPdfTextPageRef::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return MakeRef(model_);
}

IPdfTextPage* CPdfTextPageRef::GetTextPage() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::shared_ptr<textedit::CTextEditPage> model = model_.lock();
  if (!model) return nullptr;
  // The model's own document and page: the model may have outlived an
  // entry of the map, so the page is not looked up again.
  IPdfTextPage* page = nullptr;
  try {
    page = new (std::nothrow) CPdfTextPage(model->GetDocument(), model->GetPage(), model);
  } catch (const std::bad_alloc&) {
    page = nullptr;
  }
  if (!page) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return page;
}

bool CPdfTextPageRef::IsExpired() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return model_.expired();
}

IPdfTextPageRef* CreateTextPageRef(const std::shared_ptr<textedit::CTextEditPage>& model) {
  return MakeRef(model);
}
