/*
 * Carries layers along after pages have been copied between documents. For each page pair it walks
 * the source and destination resources side by side, noting in sourceMap_ which copy stands for a
 * source group, and in duplicates_ which copies must give way to an earlier one; those are
 * replaced before the next pair is walked. The catalog's OCProperties come last, because copying
 * or merging them translates source groups through sourceMap_ and drops groups that have no entry
 * there. Layer order arrays left without a group are then pruned.
 */
#include "pdf/model/optional_content_merger.h"

#include <memory>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/model_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

constexpr int kMaxNesting = model_limits::kMaxOptionalContentNesting;

// Resolves a reference first, so callers can pass an array element or entry as they find it. Null,
// a non-dictionary and a different Type all give null, which lets callers test and convert in one
// step.
CPdfiumDictionary* AsTyped(CPdfiumObject* object, std::string_view type) {
  CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  CPdfiumDictionary* dict = direct ? direct->AsDictionary() : nullptr;
  return dict && dict->GetNameFor("Type") == type ? dict : nullptr;
}

const CPdfiumDictionary* AsTyped(const CPdfiumObject* object, std::string_view type) {
  return AsTyped(const_cast<CPdfiumObject*>(object), type);
}

bool IsOCG(const CPdfiumObject* object) { return AsTyped(object, "OCG") != nullptr; }

bool IsOptionalContent(const CPdfiumObject* object) {
  return AsTyped(object, "OCG") || AsTyped(object, "OCMD");
}

// Compares addresses after resolving references: two equal but separate dictionaries count as
// different objects.
bool ArrayHolds(const CPdfiumArray* array, const CPdfiumObject* object) {
  for (size_t i = 0; i < array->GetCount(); ++i) {
    if (array->GetDirectObjectAt(i) == object) return true;
  }
  return false;
}

CPdfiumArray* ArrayFor(CPdfiumDictionary* dict, std::string_view key) {
  CPdfiumArray* array = dict->GetArrayFor(key);
  return array ? array : dict->SetNewFor<CPdfiumArray>(key);
}

CPdfiumDictionary* DictFor(CPdfiumDictionary* dict, std::string_view key) {
  CPdfiumDictionary* value = dict->GetDictFor(key);
  return value ? value : dict->SetNewFor<CPdfiumDictionary>(key);
}

// Removes the arrays of an Order tree that name no group among their own
// elements (the top array stays); nested deeper than the limit counts as
// empty.
bool PruneOrder(CPdfiumArray* array, CPdfiumArray* parent, size_t index, int depth) {
  bool keep = false;
  if (depth < kMaxNesting) {
    for (size_t i = 0; i < array->GetCount();) {
      CPdfiumObject* element = array->GetDirectObjectAt(i);
      // An array that is an indirect object (number not 0) may be shared, so it is neither entered
      // nor removed, and it does not count as a group.
      if (element && element->IsArray() && element->GetObjNum() == 0) {
        // A removed child shifts the later elements down, so i stays put. For [[(Title)] G], with
        // G a group, the child at 0 names no group and goes; G is then found at 0 and the array is
        // kept.
        if (PruneOrder(element->AsArray(), array, i, depth + 1)) continue;
      } else if (IsOptionalContent(element)) {
        keep = true;
        // One group is enough to keep the array, and the elements after it are not examined.
        break;
      }
      ++i;
    }
  }
  if (!keep && parent) {
    parent->RemoveAt(index);
    return true;
  }
  return false;
}

}  // namespace

void COptionalContentMerger::Merge(CEngineDocument* source, CEngineDocument* destination,
                                   const std::map<int, int>& pages, const std::wstring& label) {
  if (!source || !destination || !source->GetPdfDocument() || !destination->GetPdfDocument()) return;
  CPdfiumDocument* sourceDoc = source->GetPdfDocument();
  destinationDoc_ = destination->GetPdfDocument();
  CPdfiumDictionary* sourceCatalog = sourceDoc->GetRoot();
  CPdfiumDictionary* sourceProperties = sourceCatalog ? sourceCatalog->GetDictFor("OCProperties") : nullptr;
  CPdfiumDictionary* destinationCatalog = destinationDoc_->GetRoot();
  if (!sourceProperties || !destinationCatalog) return;
  label_ = label;
  // Without this, containers copied by an earlier Merge of the same object would be taken for
  // repeats and left out.
  copied_.clear();
  // The map runs by ascending destination index, which decides the first copy. With pages {3: 0,
  // 4: 0} and a group S on source page 0, page 3 gives sourceMap_[S] = A; page 4 pairs S with B,
  // so duplicates_[B] = A, and B is replaced by A in page 4's resources.
  for (const auto& [destinationIndex, sourceIndex] : pages) {
    CPdfiumDictionary* destinationPage = destinationDoc_->GetPageDictionary(destinationIndex);
    CPdfiumDictionary* sourcePage = sourceDoc->GetPageDictionary(sourceIndex);
    CPdfiumDictionary* destinationResources = destinationPage ? destinationPage->GetDictFor("Resources") : nullptr;
    CPdfiumDictionary* sourceResources = sourcePage ? sourcePage->GetDictFor("Resources") : nullptr;
    if (!destinationResources || !sourceResources) continue;
    // Both belong to one page pair. A source page copied twice has to be walked twice, and a
    // visited_ kept from the first walk would stop the second at its first dictionary.
    duplicates_.clear();
    visited_.clear();
    MergeResources(sourceResources, destinationResources, 0);
    if (!duplicates_.empty()) {
      std::set<const CPdfiumObject*> seen;
      ReplaceDuplicates(destinationResources, 0, &seen);
    }
  }
  CPdfiumDictionary* destinationProperties = destinationCatalog->GetDictFor("OCProperties");
  if (!destinationProperties) {
    destinationProperties = destinationCatalog->SetNewFor<CPdfiumDictionary>("OCProperties");
    // A source group without an entry in sourceMap_ is left out of the copy, so layers not met on
    // the copied pages do not show up in the destination.
    CopyOCDictionary(sourceProperties, destinationProperties, 0);
    // The copied order goes under the label, as it does in a merge.
    CPdfiumDictionary* copiedConfig = destinationProperties->GetDictFor("D");
    CPdfiumArray* copiedOrder = copiedConfig ? copiedConfig->GetArrayFor("Order") : nullptr;
    // With the label Doc, an order [A B] becomes [[(Doc) A B]]. The elements are cloned before
    // Order is set again, because setting it replaces the array they are read from.
    if (copiedOrder && !label_.empty()) {
      auto labelled = std::make_unique<CPdfiumArray>();
      labelled->Append(std::make_unique<CPdfiumString>(PdfiumEncodeTextString(label_)));
      for (size_t i = 0; i < copiedOrder->GetCount(); ++i) {
        CPdfiumObject* element = copiedOrder->GetObjectAt(i);
        labelled->Append(element->Clone());
      }
      CPdfiumArray* order = copiedConfig->SetNewFor<CPdfiumArray>("Order");
      order->Append(std::move(labelled));
    }
  } else {
    MergeOCProperties(sourceProperties, destinationProperties);
  }
  // Pruning follows both branches, since either can leave order arrays holding just a heading once
  // their unmapped groups were dropped.
  CPdfiumDictionary* config = destinationProperties->GetDictFor("D");
  if (CPdfiumArray* order = config ? config->GetArrayFor("Order") : nullptr) PruneOrder(order, nullptr, 0, 0);
}

void COptionalContentMerger::MergeResources(CPdfiumDictionary* source, CPdfiumDictionary* destination,
                                            int depth) {
  // The insert is tested last, so a dictionary is marked as walked only if the walk goes ahead. It
  // ends the recursion for a form that reaches itself through its resources.
  if (!source || !destination || depth > kMaxNesting || !visited_.insert(source).second) return;
  CPdfiumDictionary* sourceProps = source->GetDictFor("Properties");
  CPdfiumDictionary* destinationProps = destination->GetDictFor("Properties");
  if (sourceProps && destinationProps) {
    for (const CPdfiumByteString& key : sourceProps->GetKeys()) {
      CPdfiumObject* s = sourceProps->GetDirectObjectFor(key);
      CPdfiumObject* d = destinationProps->GetDirectObjectFor(key);
      // Pairs are found by equal keys, so this relies on the copied page keeping its resource
      // names. A key missing in the destination gives null, which is not optional content, and no
      // pair is made.
      if (IsOptionalContent(s) && IsOptionalContent(d)) PairOptionalContent(s->AsDictionary(), d->AsDictionary());
    }
  }
  CPdfiumDictionary* sourceXObjects = source->GetDictFor("XObject");
  CPdfiumDictionary* destinationXObjects = destination->GetDictFor("XObject");
  if (sourceXObjects && destinationXObjects) MergeXObjects(sourceXObjects, destinationXObjects, depth);
}

void COptionalContentMerger::MergeXObjects(CPdfiumDictionary* source, CPdfiumDictionary* destination, int depth) {
  if (!visited_.insert(source).second) return;
  for (const CPdfiumByteString& key : source->GetKeys()) {
    CPdfiumStream* s = source->GetStreamFor(key);
    CPdfiumStream* d = destination->GetStreamFor(key);
    if (!s || !d) continue;
    CPdfiumObject* sourceOC = s->GetDict()->GetDirectObjectFor("OC");
    CPdfiumObject* destinationOC = d->GetDict()->GetDirectObjectFor("OC");
    if (IsOptionalContent(sourceOC) && IsOptionalContent(destinationOC)) {
      PairOptionalContent(sourceOC->AsDictionary(), destinationOC->AsDictionary());
    }
    // The depth grows by one per nested form. For an image without Resources the null arguments
    // make the call return at once.
    MergeResources(s->GetDict()->GetDictFor("Resources"), d->GetDict()->GetDictFor("Resources"), depth + 1);
  }
}

// The groups of two membership dictionaries, a dictionary with a
// dictionary or arrays element by element.
void COptionalContentMerger::PairOCGs(CPdfiumObject* source, CPdfiumObject* destination) {
  CPdfiumObject* s = source ? source->GetDirect() : nullptr;
  CPdfiumObject* d = destination ? destination->GetDirect() : nullptr;
  if (!s || !d) return;
  if (s->IsArray() && d->IsArray()) {
    // Groups are matched by position, as a copied array keeps its order; the shorter length bounds
    // the walk if the two differ.
    const size_t count = std::min(s->AsArray()->GetCount(), d->AsArray()->GetCount());
    for (size_t i = 0; i < count; ++i) {
      CPdfiumObject* a = s->AsArray()->GetDirectObjectAt(i);
      CPdfiumObject* b = d->AsArray()->GetDirectObjectAt(i);
      if (IsOCG(a) && IsOCG(b)) PairOptionalContent(a->AsDictionary(), b->AsDictionary());
    }
  } else if (IsOCG(s) && IsOCG(d)) {
    PairOptionalContent(s->AsDictionary(), d->AsDictionary());
  }
}

void COptionalContentMerger::PairOptionalContent(CPdfiumDictionary* source, CPdfiumDictionary* destination) {
  if (source->GetNameFor("Type") != destination->GetNameFor("Type")) return;
  // The types are compared before the source is marked, so a mismatched pair does not use up the
  // source's one pairing in this page pair.
  if (!visited_.insert(source).second) return;
  auto it = sourceMap_.find(source);
  // The first copy met stays the one that later pages are led back to. Meeting that same copy
  // again, as when pages share it, changes nothing.
  if (it == sourceMap_.end()) {
    sourceMap_[source] = destination;
  } else if (it->second != destination) {
    duplicates_[destination] = it->second;
  }
  // The groups of a membership are paired even if the membership is a later copy, because they may
  // be named nowhere else in the resources.
  if (source->GetNameFor("Type") == "OCMD") PairOCGs(source->GetObjectFor("OCGs"), destination->GetObjectFor("OCGs"));
}

// Null means the object is not a later copy and stays where it is.
CPdfiumDictionary* COptionalContentMerger::FirstCopyOf(const CPdfiumObject* destination) const {
  auto it = duplicates_.find(destination);
  return it == duplicates_.end() ? nullptr : it->second;
}

void COptionalContentMerger::ReplaceInMembership(CPdfiumDictionary* membership) {
  CPdfiumObject* groups = membership->GetDirectObjectFor("OCGs");
  if (!groups) return;
  if (CPdfiumArray* array = groups->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) {
      if (CPdfiumDictionary* first = FirstCopyOf(array->GetDirectObjectAt(i))) {
        // Replaced in place, so the number and order of the membership's groups do not change.
        array->SetAt(i, first, destinationDoc_);
      }
    }
  } else if (CPdfiumDictionary* first = FirstCopyOf(groups)) {
    membership->SetFor("OCGs", first, destinationDoc_);
  }
}

// Later copies named by the destination's resources (Properties entries,
// the OC entries of form and image XObjects, the resources of forms) are
// replaced by their first copies; memberships have their groups fixed.
void COptionalContentMerger::ReplaceDuplicates(CPdfiumDictionary* resources, int depth,
                                               std::set<const CPdfiumObject*>* seen) {
  // Unlike visited_, seen holds destination objects. The whole recursion shares it, so resources
  // reached by several routes are handled once.
  if (!resources || depth > kMaxNesting || !seen->insert(resources).second) return;
  auto fix = [&](CPdfiumDictionary* holder, const CPdfiumByteString& key) {
    CPdfiumObject* value = holder->GetDirectObjectFor(key);
    if (!IsOptionalContent(value)) return;
    if (CPdfiumDictionary* first = FirstCopyOf(value)) {
      holder->SetFor(key, first, destinationDoc_);
      value = first;
    }
    // A membership that is no later copy itself can still list one: if it first appears on page 4
    // and names B, B must become A inside it. seen spares a membership used under several keys a
    // second pass.
    if (AsTyped(value, "OCMD") && seen->insert(value).second) ReplaceInMembership(value->AsDictionary());
  };
  if (CPdfiumDictionary* props = resources->GetDictFor("Properties")) {
    for (const CPdfiumByteString& key : props->GetKeys()) fix(props, key);
  }
  if (CPdfiumDictionary* xobjects = resources->GetDictFor("XObject")) {
    for (const CPdfiumByteString& key : xobjects->GetKeys()) {
      CPdfiumStream* stream = xobjects->GetStreamFor(key);
      if (!stream || !seen->insert(stream).second) continue;
      fix(stream->GetDict(), CPdfiumByteString("OC"));
      ReplaceDuplicates(stream->GetDict()->GetDictFor("Resources"), depth + 1, seen);
    }
  }
}

// An indirect container met again while copying is left out: cycles and
// shared objects would otherwise be copied without end.
bool COptionalContentMerger::FirstMeeting(const CPdfiumObject* container) {
  // The call also records the container, so ask once per meeting. Direct objects have number 0 and
  // pass every time; the depth limit alone bounds them.
  return container->GetObjNum() == 0 || copied_.insert(container).second;
}

void COptionalContentMerger::CopyOCDictionary(const CPdfiumDictionary* source, CPdfiumDictionary* copy,
                                              int depth) {
  if (depth > kMaxNesting) return;
  for (size_t i = 0; i < source->GetCount(); ++i) {
    const CPdfiumByteString& key = source->GetKeyAt(i);
    const CPdfiumObject* value = source->GetValueAt(i) ? source->GetValueAt(i)->GetDirect() : nullptr;
    if (!value) continue;
    if (value->IsString() || value->IsName()) {
      copy->SetFor(key, value->Clone());
    } else if (IsOCG(value)) {
      auto it = sourceMap_.find(value);
      if (it != sourceMap_.end()) copy->SetFor(key, it->second, destinationDoc_);
    } else if (!FirstMeeting(value)) {
      continue;
    } else if (const CPdfiumArray* array = value->AsArray()) {
      CopyOCArray(array, copy->SetNewFor<CPdfiumArray>(key), depth + 1);
    } else if (const CPdfiumDictionary* dict = value->AsDictionary()) {
      // The new container is attached before it is filled, so one beyond the depth limit remains
      // as an empty entry. Numbers and booleans match no branch and are left out.
      CopyOCDictionary(dict, copy->SetNewFor<CPdfiumDictionary>(key), depth + 1);
    }
  }
}

void COptionalContentMerger::CopyOCArray(const CPdfiumArray* source, CPdfiumArray* copy, int depth) {
  if (depth > kMaxNesting) return;
  for (size_t i = 0; i < source->GetCount(); ++i) {
    const CPdfiumObject* value = source->GetDirectObjectAt(i);
    if (!value) continue;
    if (value->IsString() || value->IsName()) {
      copy->Append(value->Clone());
    } else if (IsOCG(value)) {
      auto it = sourceMap_.find(value);
      // An unmapped group leaves no gap: [S1 S2 S3] with S1 mapped to A, S3 to C and S2 unmapped
      // gives [A C].
      if (it != sourceMap_.end()) copy->Append(it->second, destinationDoc_);
    } else if (!FirstMeeting(value)) {
      continue;
    } else if (const CPdfiumArray* array = value->AsArray()) {
      CopyOCArray(array, copy->AppendNew<CPdfiumArray>(), depth + 1);
    } else if (const CPdfiumDictionary* dict = value->AsDictionary()) {
      CopyOCDictionary(dict, copy->AppendNew<CPdfiumDictionary>(), depth + 1);
    }
  }
}

void COptionalContentMerger::AppendMappedObjects(const CPdfiumArray* source, CPdfiumArray* destination) {
  if (!source) return;
  for (size_t i = 0; i < source->GetCount(); ++i) {
    auto it = sourceMap_.find(source->GetDirectObjectAt(i));
    // The presence test keeps a repeated merge from listing a layer twice. If S1 maps to A and S3
    // to C, appending [S1 S2 S3] to [A] gives [A C].
    if (it != sourceMap_.end() && !ArrayHolds(destination, it->second)) {
      destination->Append(it->second, destinationDoc_);
    }
  }
}

void COptionalContentMerger::MergeUsageApplications(const CPdfiumArray* source, CPdfiumArray* destination) {
  if (!source) return;
  for (size_t i = 0; i < source->GetCount(); ++i) {
    const CPdfiumObject* entry = source->GetDirectObjectAt(i);
    const CPdfiumDictionary* usage = entry ? entry->AsDictionary() : nullptr;
    const CPdfiumObject* groups = usage ? usage->GetDirectObjectFor("OCGs") : nullptr;
    if (!groups) continue;
    // OCGs can be a single group or an array. An entry naming no mapped group would do nothing in
    // the destination, so it is passed over before any copying.
    bool named = sourceMap_.count(groups) != 0;
    if (const CPdfiumArray* array = groups->AsArray()) {
      for (size_t j = 0; j < array->GetCount() && !named; ++j) named = sourceMap_.count(array->GetDirectObjectAt(j));
    }
    if (!named) continue;
    auto copy = std::make_unique<CPdfiumDictionary>();
    CopyOCDictionary(usage, copy.get(), 1);
    bool present = false;
    for (size_t j = 0; j < destination->GetCount() && !present; ++j) {
      // The copy is compared, not the source entry, because the copy already names destination
      // groups, as the entries in the destination do.
      present = PdfiumDeepEqual(destination->GetDirectObjectAt(j), copy.get());
    }
    if (!present) destination->Append(std::move(copy));
  }
}

void COptionalContentMerger::MergeOCProperties(const CPdfiumDictionary* source, CPdfiumDictionary* destination) {
  AppendMappedObjects(source->GetArrayFor("OCGs"), ArrayFor(destination, "OCGs"));
  const CPdfiumDictionary* sourceConfig = source->GetDictFor("D");
  // Without a default configuration the source adds its groups to the OCGs list and nothing more.
  if (!sourceConfig) return;
  CPdfiumDictionary* config = DictFor(destination, "D");
  MergeUsageApplications(sourceConfig->GetArrayFor("AS"), ArrayFor(config, "AS"));
  for (const char* key : {"OFF", "ON", "Locked"}) {
    AppendMappedObjects(sourceConfig->GetArrayFor(key), ArrayFor(config, key));
  }
  CPdfiumArray* groups = ArrayFor(config, "RBGroups");
  if (const CPdfiumArray* sourceGroups = sourceConfig->GetArrayFor("RBGroups")) {
    for (size_t i = 0; i < sourceGroups->GetCount(); ++i) {
      const CPdfiumObject* group = sourceGroups->GetDirectObjectAt(i);
      // Each group of mutually exclusive layers stays an array of its own; joining it to an
      // existing one would make layers of both documents exclude each other.
      if (group && group->IsArray()) CopyOCArray(group->AsArray(), groups->AppendNew<CPdfiumArray>(), 1);
    }
  }
  // The source's order becomes one nested element, leaving the existing top level as it was. With
  // the label Doc, [A] and a source order copied as [B C] give [A [(Doc) B C]]; without a label,
  // [A [B C]].
  auto order = std::make_unique<CPdfiumArray>();
  if (const CPdfiumArray* sourceOrder = sourceConfig->GetArrayFor("Order")) CopyOCArray(sourceOrder, order.get(), 1);
  if (!label_.empty()) {
    order->InsertAt(0, std::make_unique<CPdfiumString>(PdfiumEncodeTextString(label_)));
  }
  ArrayFor(config, "Order")->Append(std::move(order));
}
