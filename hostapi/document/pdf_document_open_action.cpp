// CPdfDocument's open action: the catalog's OpenAction read and written as
// a public action list.

#include <memory>

#include "api/last_error.h"
#include "hostapi/base/pdf_action_list.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

IPdfActionList* CPdfDocument::GetOpenAction() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CPdfiumDictionary* catalog = engine_.GetPdfDocument()->GetRoot();
  CPdfiumObject* open = catalog ? catalog->GetDirectObjectFor("OpenAction") : nullptr;
  IPdfActionList* list = nullptr;
  if (open && open->IsDictionary()) {
    list = WrapAction(CActionDict(open->AsDictionary()), &engine_);
  } else if (open && open->IsArray()) {
    // An explicit destination reads as a GoTo action. The action objects
    // copy what they wrap, so the stand-in dictionary stays out of the
    // document.
    CPdfiumDictionary goTo;
    goTo.SetNewFor<CPdfiumName>("S", CPdfiumByteString(std::string("GoTo")));
    std::unique_ptr<CPdfiumObject> dest = open->Clone();
    if (dest) goTo.SetFor("D", std::move(dest));
    list = WrapAction(CActionDict(&goTo), &engine_);
  } else {
    return nullptr;
  }
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

bool CPdfDocument::SetOpenAction(IPdfActionList* actions) {
  if (!IsLoaded() || !actions) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  CPdfiumDocument* pdf = engine_.GetPdfDocument();
  CPdfiumDictionary* catalog = pdf->GetRoot();
  if (!catalog) return true;
  std::unique_ptr<CPdfiumDictionary> chain = UnwrapAction(actions);
  if (!chain) {
    catalog->RemoveFor("OpenAction");
    return true;
  }
  CPdfiumDictionary* raw = chain.get();
  if (pdf->AddIndirectObject(std::move(chain))) catalog->SetFor("OpenAction", raw, pdf);
  return true;
}
