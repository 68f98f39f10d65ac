#include "pdf/annot/engine/appearance_state_dict.h"

#include "pdf/annot/engine/appearance_stream.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"

CAppearanceStateDict::CAppearanceStateDict(CPdfiumDictionary* dict, CEngineDocument* document) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!pdf) return;
  if (!dict) {
    dict_ = pdf->NewIndirect<CPdfiumDictionary>();
    if (dict_) dict_->MarkModified();
    return;
  }
  dict_ = dict;
  for (size_t i = 0; i < dict->GetCount(); ++i) {
    CPdfiumObject* value = dict->GetValueAt(i) ? dict->GetValueAt(i)->GetDirect() : nullptr;
    if (!value || !value->IsStream()) continue;
    IAppearanceEntry*& slot = entries_[dict->GetKeyAt(i)];
    if (slot) slot->Release();
    slot = new CAppearanceStream(new CPdfiumForm(pdf, nullptr, value->AsStream()), true);
  }
}

CAppearanceStateDict::~CAppearanceStateDict() {
  for (auto& [state, entry] : entries_) entry->Release();
  entries_.clear();
}

CPdfiumObject* CAppearanceStateDict::GetPdfObject(CPdfiumObjectList*) const { return dict_; }

void CAppearanceStateDict::SetAppearanceEntry(const CPdfiumByteString& state, IAppearanceEntry* entry,
                                              CPdfiumObjectList* objects) {
  if (!entry) return;
  CPdfiumObject* object = dict_ ? entry->GetPdfObject(objects) : nullptr;
  if (!object) {
    entry->Release();
    return;
  }
  dict_->SetFor(state.AsView(), object, objects);
  IAppearanceEntry*& slot = entries_[state];
  if (slot && slot != entry) slot->Release();
  slot = entry;
}

IAppearanceEntry* CAppearanceStateDict::FindAppearanceEntry(const CPdfiumByteString& state) const {
  auto it = entries_.find(state);
  return it == entries_.end() ? nullptr : it->second;
}

CPdfiumByteString CAppearanceStateDict::GetOnStateName() const {
  for (const auto& [state, entry] : entries_) {
    if (state != "Off") return state;
  }
  return "On";
}

CAppearanceStateDict* NewAppearanceDict(CEngineDocument* document) {
  return new CAppearanceStateDict(nullptr, document);
}

CAppearanceStateDict* WrapAppearanceDict(CPdfiumDictionary* dict, CEngineDocument* document) {
  return dict && document ? new CAppearanceStateDict(dict, document) : nullptr;
}

CPdfiumByteString GetOffStateName() { return "Off"; }
