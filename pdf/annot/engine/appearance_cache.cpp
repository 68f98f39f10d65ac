/*
 * Keeps one parsed entry per key of an annotation's AP dictionary and releases them all at the
 * end. The constructor finds or creates AP, the getters parse an appearance on first request and
 * then return the stored entry, and the setters take over the entry they are given and write its
 * object into AP. Storing, parsing or removing appearances also drops the platform annotation's
 * cached forms, which could otherwise show old content.
 */
#include "pdf/annot/engine/appearance_cache.h"

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/appearance_entry.h"
#include "pdf/annot/engine/appearance_state_dict.h"
#include "pdf/annot/engine/appearance_stream.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"

namespace {
// Indexed by mode: 0 normal, 1 down, 2 rollover. The mode checks from 0 to 2 guard this table.
constexpr const char* kModeKeys[] = {"N", "D", "R"};
}  // namespace

// Opening a cache can change the annotation: without AP, an empty one is added at once, as a
// reference when `indirect` is set and a list is given, otherwise inline.
CAppearanceCache::CAppearanceCache(CAnnotHandle* handle, CPdfiumObjectList* objects, bool indirect)
    : handle_(handle) {
  CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  if (!dict) return;
  ap_ = dict->GetDictFor("AP");
  if (ap_) return;
  if (objects && indirect) {
    ap_ = objects->NewIndirect<CPdfiumDictionary>();
    if (!ap_) return;
    ap_->MarkModified();
    dict->SetFor("AP", ap_, objects);
  } else {
    ap_ = dict->SetNewFor<CPdfiumDictionary>("AP");
    if (ap_) ap_->MarkModified();
  }
}

CAppearanceCache::~CAppearanceCache() {
  for (auto& [key, entry] : entries_) entry->Release();
  entries_.clear();
}

// The entry is taken over on every path. After a failure it has been released, and the caller must
// not use it again.
bool CAppearanceCache::SetAppearanceStream(int mode, IAppearanceEntry* entry, CPdfiumObjectList* objects) {
  if (mode < 0 || mode > 2) {
    if (entry) entry->Release();
    return false;
  }
  return SetAppearanceStreamByKey(kModeKeys[mode], entry, objects);
}

bool CAppearanceCache::SetAppearanceStreamByKey(const CPdfiumByteString& key, IAppearanceEntry* entry,
                                                CPdfiumObjectList* objects) {
  if (!entry) return false;
  CPdfiumObject* object = entry->GetPdfObject(objects);
  if (!object || !ap_ || !objects) {
    entry->Release();
    return false;
  }
  if (object->IsDirect()) {
    if (object->GetParent() || !objects->AddIndirectObject(object)) {
      entry->Release();
      return false;
    }
    object->MarkModified();
  }
  ap_->SetFor(key.AsView(), object, objects);
  IAppearanceEntry*& slot = entries_[key];
  // When the stored entry already stands for the same appearance, the new one is dropped and the
  // old kept, so pointers handed out earlier remain the current entry.
  if (slot && slot != entry && slot->IsSame(entry)) {
    entry->Release();
    ClearAnnotAppearanceCache();
    return true;
  }
  // Passing the stored entry itself skips the release, which would otherwise drop the entry about
  // to be kept.
  if (slot && slot != entry) slot->Release();
  slot = entry;
  ClearAnnotAppearanceCache();
  return true;
}

IAppearanceEntry* CAppearanceCache::GetAppearanceEntryForMode(int mode, CEngineDocument* document) {
  if (mode < 0 || mode > 2) return nullptr;
  return GetAppearanceEntryByKey(kModeKeys[mode], document);
}

IAppearanceEntry* CAppearanceCache::GetAppearanceEntryByKey(const CPdfiumByteString& key, CEngineDocument* document) {
  // AP decides, not the map: an entry whose key has been removed from AP is no longer returned,
  // though it is held until replaced or destroyed.
  if (!ap_ || !ap_->KeyExist(key.AsView())) return nullptr;
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  IAppearanceEntry* entry = nullptr;
  if (CPdfiumStream* stream = ap_->GetStreamFor(key.AsView())) {
    CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
    // Without a document, a single stream can still be parsed with the annotation's own document.
    if (!pdf && handle_ && handle_->annot) pdf = handle_->annot->GetDocument();
    entry = new CAppearanceStream(new CPdfiumForm(pdf, nullptr, stream), true);
  } else if (CPdfiumDictionary* states = ap_->GetDictFor(key.AsView()); states && document) {
    entry = new CAppearanceStateDict(states, document);
  }
  // A failure is not stored, so a state dictionary requested without a document can be parsed by a
  // later call that has one.
  if (!entry) return nullptr;
  entries_[key] = entry;
  ClearAnnotAppearanceCache();
  return entry;
}

void CAppearanceCache::RemoveAppearanceStreams() {
  if (!ap_) return;
  // Removes only N, D and R; AP itself and other keys stay. The parsed entries are not released
  // here.
  for (const char* key : kModeKeys) ap_->RemoveFor(key);
  ClearAnnotAppearanceCache();
}

void CAppearanceCache::ClearAnnotAppearanceCache() {
  if (handle_ && handle_->annot) handle_->annot->ClearCachedAP();
}

void SetAnnotAPDict(CAnnotHandle* handle, const CAppearanceCache& cache) {
  CPdfiumDictionary* dict = handle ? handle->GetDict() : nullptr;
  CPdfiumDictionary* ap = cache.GetAPDict();
  if (!dict || !ap || dict->GetDictFor("AP") == ap) return;
  // A direct AP is stored inline and needs no list. An indirect one is stored through the handle's
  // object list, which must be set by then.
  dict->SetFor("AP", ap, ap->IsDirect() ? nullptr : handle->objects);
}
