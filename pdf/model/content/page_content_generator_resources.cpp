// Resource registration of CPageContentGenerator: resources under
// "zkor_%c%d" names and graphics-state resources under "GS%d".

#include "pdf/model/content/content_limits.h"
#include "pdf/model/content/content_resources.h"
#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_objects.h"

CPdfiumDictionary* CPageContentGenerator::GetOrCreateResources() {
  if (!holder_ || !document_) return nullptr;
  if (CPdfiumDictionary* resources = holder_->GetResources()) return resources;
  CPdfiumDictionary* resources = document_->NewIndirect<CPdfiumDictionary>();
  if (!resources) return nullptr;
  // The holder's own pointer is what the next call finds at the top of this method; the Resources
  // key below is what ties the dictionary to the holder in the document. A holder without a
  // dictionary gets the pointer alone.
  holder_->SetResources(resources);
  if (CPdfiumDictionary* dict = holder_->GetDict()) dict->SetFor("Resources", resources, document_);
  return resources;
}

CPdfiumDictionary* CPageContentGenerator::GetOrCreateSubdict(std::string_view typeName) {
  CPdfiumDictionary* resources = GetOrCreateResources();
  if (!resources) return nullptr;
  if (CPdfiumDictionary* subdict = resources->GetDictFor(typeName)) return subdict;
  return resources->SetNewFor<CPdfiumDictionary>(typeName);
}

CPdfiumByteString CPageContentGenerator::RealizeResource(CPdfiumObject* object, std::string_view typeName,
                                                         CPdfiumObject** found) {
  if (found) *found = nullptr;
  if (!object || !document_) return {};
  // The type is part of the key because a name holds only within one resource category: the same
  // object asked for under two types needs a name in each.
  const auto cacheKey = std::make_pair(static_cast<const CPdfiumObject*>(object), std::string(typeName));
  if (auto it = realized_.find(cacheKey); it != realized_.end()) {
    if (found) *found = it->second.second;
    return it->second.first;
  }
  CPdfiumDictionary* subdict = GetOrCreateSubdict(typeName);
  if (!subdict) return {};
  for (size_t i = 0; i < subdict->GetCount(); ++i) {
    CPdfiumObject* value = subdict->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    if (!direct) continue;
    // The address test comes first and spares the deep comparison when the entry is the object
    // itself. The first entry that matches wins, so one resource present as two equal objects ends
    // up under one name.
    if (direct == object || PdfiumDeepEqual(direct, object)) {
      const CPdfiumByteString key = subdict->GetKeyAt(i);
      realized_[cacheKey] = {key, direct};
      if (found) *found = direct;
      return key;
    }
  }
  const CPdfiumByteString key = AddNewResource(document_, subdict, object, typeName, "zkor_", &counters_, nullptr);
  if (key.IsEmpty()) return {};
  // The null records that the entry was new. A repeated call for the same object then returns the
  // same name with *found still null, just as the first call did, and only reused entries are
  // handed back.
  realized_[cacheKey] = {key, nullptr};
  return key;
}

CPdfiumByteString CPageContentGenerator::RealizeExtGState(const CPdfiumGeneralState& inForce,
                                                          const CPdfiumGeneralState& objectState) {
  if (!holder_ || !document_ || objectState == inForce) return {};
  const ExtGStateParams defaults;
  const ExtGStateParams wanted = ExtGStateParams::Of(objectState);
  const ExtGStateParams current = ExtGStateParams::Of(inForce);
  // A missing state counts as the defaults: no "gs" is needed when the side that does exist holds
  // nothing but default values. Only when both exist are they compared with each other.
  if (!inForce.HasRef() || !objectState.HasRef()) {
    if ((!inForce.HasRef() && wanted.Differences(defaults, false) == 0) ||
        (!objectState.HasRef() && current.Differences(defaults, false) == 0)) {
      return {};
    }
  } else if (wanted.Differences(current, false) == 0) {
    return {};
  }
  // What changes: everything when no state is in force.
  const unsigned changes = inForce.HasRef() ? wanted.Differences(current, false) : kAllExtGStateParams;
  CPdfiumDictionary* extGStates = GetOrCreateSubdict("ExtGState");
  if (!extGStates) return {};

  // This search grows with objects times entries, so it is dropped for holders with many objects.
  // The search for an equal dictionary further down still runs for them.
  if (holder_->GetCount() <= content_limits::kMaxObjectsForExtGStateSearch) {
    for (size_t i = 0; i < extGStates->GetCount(); ++i) {
      CPdfiumObject* value = extGStates->GetValueAt(i);
      const CPdfiumDictionary* dict = value ? value->GetDict() : nullptr;
      if (!dict) continue;
      if (ExtGStateEntryFits(*dict, wanted, changes, false)) return extGStates->GetKeyAt(i);
    }
  }

  std::unique_ptr<CPdfiumDictionary> fresh = MakeExtGStateDict(wanted, changes, false);
  for (size_t i = 0; i < extGStates->GetCount(); ++i) {
    CPdfiumObject* value = extGStates->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    if (direct && PdfiumDeepEqual(direct, fresh.get())) return extGStates->GetKeyAt(i);
  }
  // The pointer is taken before the move, after which the document owns the dictionary. If adding
  // fails, the method returns before a name is made or the ExtGState dictionary is touched.
  CPdfiumDictionary* stored = fresh.get();
  if (!document_->AddIndirectObject(std::move(fresh))) return {};
  const CPdfiumByteString name = MakeFreeResourceKey(extGStates, "GS", &gsCounter_);
  extGStates->SetFor(name.AsView(), stored, document_);
  MakeNestedObjectsIndirect(document_, stored, false);
  return name;
}
