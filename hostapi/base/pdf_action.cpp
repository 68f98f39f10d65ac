#include "hostapi/base/pdf_action.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_action_list.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

constexpr const char* kTriggerKeys[] = {"E",  "X",  "D", "U", "Fo", "Bl", "PO", "PC", "PV", "PI", "O",
                                        "C",  "K",  "F", "V", "C",  "WC", "WS", "DS", "WP", "DP"};

}  // namespace

const char* TriggerKey(uint32_t trigger) { return trigger <= 20 ? kTriggerKeys[trigger] : nullptr; }

IPdfAction* NewAdditionalActions(CPdfiumDictionary* owner, CEngineDocument* document) {
  auto* actions = new (std::nothrow) CPdfAction(owner ? owner->GetDictFor("AA") : nullptr, owner, document);
  if (!actions) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return actions;
}

IPdfActionList* CPdfAction::GetAction(uint32_t trigger) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const char* key = TriggerKey(trigger);
  CPdfiumDictionary* action = aa_ && key ? aa_->GetDictFor(key) : nullptr;
  if (!action) return nullptr;
  IPdfActionList* list = WrapAction(CActionDict(action), document_);
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

bool CPdfAction::SetAction(uint32_t trigger, IPdfActionList* actions) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!actions) {
    SetPdfLastError(PdfErrorCode::kNullOutPointer);
    return false;
  }
  std::unique_ptr<CPdfiumDictionary> chain = UnwrapAction(actions);
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!aa_ && owner_ && pdf) {
    aa_ = pdf->NewIndirect<CPdfiumDictionary>();
    if (aa_) owner_->SetFor("AA", aa_, pdf);
  }
  const char* key = TriggerKey(trigger);
  if (!aa_ || !key) return true;
  if (chain) {
    aa_->SetFor(key, std::move(chain));
  } else {
    aa_->RemoveFor(key);
  }
  return true;
}

void CPdfAction::RemoveAction(uint32_t trigger) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const char* key = TriggerKey(trigger);
  if (!aa_ || !key) return;
  aa_->RemoveFor(key);
  for (const char* other : kTriggerKeys) {
    if (aa_->KeyExist(other)) return;
  }
  if (owner_) owner_->RemoveFor("AA");
  aa_ = nullptr;
}
