#include "pdf/model/object_clone_visitor.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/model/model_limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

// Field entries a merged widget takes from its field, in this order.
constexpr std::string_view kMergedFieldKeys[] = {"FT", "T", "TU", "DV", "Opt", "Ff", "I", "MaxLen", "V"};

PdfObjectPtr CopyWith(const CloneOptions& options, CloneNumberMap* map, CPdfiumObjectList* target,
                      const CPdfiumObject* source, CObjectCloneContext* context) {
  return CObjectCloneVisitor(options, map, target, source, context).Visit();
}

// Stores `value` under `key`; no value, or a null object, leaves the key out.
void StoreEntry(CPdfiumDictionary* dict, std::string_view key, PdfObjectPtr value, CPdfiumObjectList* target) {
  if (!value || (value->IsNull() && value->IsDirect())) {
    dict->RemoveFor(key);
    return;
  }
  dict->SetFor(key, value.get(), target);
}

}  // namespace

// --- Context ---

void CObjectCloneContext::QueueFill(const CPdfiumObject* source, CPdfiumObject* copy, const CloneOptions& options) {
  pending_.push_back({source, copy, options});
}

void CObjectCloneContext::FillNow(CPdfiumObject* copy, CloneNumberMap* map, CPdfiumObjectList* target) {
  auto it = std::find_if(pending_.rbegin(), pending_.rend(), [&](const PendingFill& fill) { return fill.copy == copy; });
  if (it == pending_.rend()) return;
  PendingFill fill = *it;
  pending_.erase(std::next(it).base());
  Fill(fill, map, target);
}

void CObjectCloneContext::Drain(CloneNumberMap* map, CPdfiumObjectList* target) {
  while (!pending_.empty()) {
    PendingFill fill = pending_.front();
    pending_.pop_front();
    Fill(fill, map, target);
  }
}

bool CObjectCloneContext::Enter() {
  if (depth_ >= model_limits::kMaxCloneNesting) return false;
  ++depth_;
  return true;
}

void CObjectCloneContext::Fill(const PendingFill& fill, CloneNumberMap* map, CPdfiumObjectList* target) {
  if (const CPdfiumArray* array = fill.source->AsArray()) {
    CArrayCloneVisitor::FillArray(*array, fill.copy->AsArray(), fill.options, map, target, this);
  } else if (const CPdfiumStream* stream = fill.source->AsStream()) {
    CStreamCloneVisitor::FillStream(*stream, fill.copy->AsStream(), fill.options, map, target, this);
  } else if (const CPdfiumDictionary* dict = fill.source->AsDictionary()) {
    CDictionaryCloneVisitor::FillDictionary(*dict, fill.copy->AsDictionary(), fill.options, map, target, this);
  }
}

// --- Base visitor ---

CPdfiumObject* CObjectCloneVisitor::FindCopy(const CPdfiumObject* object) const {
  if (!object || object->IsDirect()) return nullptr;
  auto it = map_->find(object->GetObjNum());
  return it == map_->end() ? nullptr : target_->GetIndirectObject(it->second);
}

bool CObjectCloneVisitor::Register(const CPdfiumObject* source, CPdfiumObject* copy) {
  const uint32_t number = target_->AddIndirectObject(copy);
  if (!number) {
    delete copy;
    return false;
  }
  if (!source->IsDirect()) (*map_)[source->GetObjNum()] = number;
  return true;
}

bool CObjectCloneVisitor::IsRefusedPage(const CPdfiumObject* object) const {
  if (options_.AllowPages || !object) return false;
  const CPdfiumObject* direct = object->IsReference() ? object->GetDirect() : object;
  const CPdfiumDictionary* dict = direct ? direct->GetDict() : nullptr;
  return dict && dict->GetNameFor("Type") == "Page";
}

PdfObjectPtr CObjectCloneVisitor::Visit() {
  if (!source_ || !target_) return nullptr;
  switch (source_->GetKind()) {
    case PdfiumObjectKind::kBoolean:
    case PdfiumObjectKind::kNumber:
    case PdfiumObjectKind::kString:
    case PdfiumObjectKind::kName: {
      PdfObjectPtr copy(source_->Clone().release());
      if (copy && !source_->IsDirect()) {
        CPdfiumObject* raw = copy.release();
        if (!Register(source_, raw)) return nullptr;
        return PdfObjectPtr(raw);
      }
      return copy;
    }
    case PdfiumObjectKind::kArray:
      return CArrayCloneVisitor(options_, map_, target_, source_, context_).Visit();
    case PdfiumObjectKind::kDictionary:
      return CDictionaryCloneVisitor(options_, map_, target_, source_, context_).Visit();
    case PdfiumObjectKind::kStream:
      return CStreamCloneVisitor(options_, map_, target_, source_, context_).Visit();
    case PdfiumObjectKind::kReference:
      return VisitReference();
    case PdfiumObjectKind::kNull:
      break;
  }
  return nullptr;
}

PdfObjectPtr CObjectCloneVisitor::VisitReference() {
  const CPdfiumReference* reference = source_->AsReference();
  const CPdfiumObject* referenced = reference->GetTarget();
  if (!referenced || referenced->IsReference()) return nullptr;
  auto mapped = map_->find(reference->GetRefObjNum());
  if (mapped != map_->end() && target_->GetIndirectObject(mapped->second)) {
    return MakePdfObjectPtr(std::make_unique<CPdfiumReference>(target_, mapped->second));
  }
  PdfObjectPtr copy = CopyWith(options_, map_, target_, referenced, context_);
  if (copy && !copy->IsDirect()) {
    return MakePdfObjectPtr(std::make_unique<CPdfiumReference>(target_, copy->GetObjNum()));
  }
  if (options_.KeepUnresolvedReferences) {
    return MakePdfObjectPtr(std::make_unique<CPdfiumReference>(target_, reference->GetRefObjNum()));
  }
  return MakePdfObjectPtr(std::make_unique<CPdfiumNull>());
}

// --- Arrays ---

PdfObjectPtr CArrayCloneVisitor::Visit() {
  const CPdfiumObject* direct = source_->GetDirect();
  const CPdfiumArray* array = direct ? direct->AsArray() : nullptr;
  if (!array || !target_) return nullptr;
  return CopyContainer(*array, &FillArray);
}

void CArrayCloneVisitor::FillArray(const CPdfiumArray& source, CPdfiumArray* copy, const CloneOptions& options,
                                   CloneNumberMap* map, CPdfiumObjectList* target, CObjectCloneContext* context) {
  for (size_t i = 0; i < source.GetCount(); ++i) {
    PdfObjectPtr element = CopyWith(options, map, target, source.GetObjectAt(i), context);
    if (!element) element = MakePdfObjectPtr(std::make_unique<CPdfiumNull>());
    copy->Append(element.get(), target);
  }
}

// --- Dictionaries ---

PdfObjectPtr CDictionaryCloneVisitor::Visit() {
  const CPdfiumObject* direct = source_->GetDirect();
  const CPdfiumDictionary* dict = direct ? direct->AsDictionary() : nullptr;
  if (!dict || !target_) return nullptr;
  if (options_.MergeWidgetFields && !options_.KeepParent && dict->GetNameFor("Subtype") == "Widget") {
    return VisitWidget(*dict);
  }
  if (IsRefusedPage(dict)) return nullptr;
  return CopyContainer(*dict, [](const CPdfiumDictionary& source, CPdfiumDictionary* copy,
                                 const CloneOptions& options, CloneNumberMap* map, CPdfiumObjectList* target,
                                 CObjectCloneContext* context) {
    FillDictionary(source, copy, options, map, target, context);
  });
}

PdfObjectPtr CDictionaryCloneVisitor::VisitWidget(const CPdfiumDictionary& widget) {
  if (CPdfiumObject* made = FindCopy(&widget)) return PdfObjectPtr(made);
  CloneOptions plain = options_;
  plain.MergeWidgetFields = false;
  PdfObjectPtr copy = CopyWith(plain, map_, target_, &widget, context_);
  CPdfiumDictionary* merged = copy ? copy->AsDictionary() : nullptr;
  if (!merged) return nullptr;
  // The widget's own entries go in first, so that the field's win.
  context_->FillNow(merged, map_, target_);
  const CPdfiumDictionary* field = widget.GetDictFor("Parent");
  if (field && field->KeyExist("FT")) {
    for (std::string_view key : kMergedFieldKeys) {
      if (const CPdfiumObject* value = field->GetObjectFor(key)) {
        StoreEntry(merged, key, CopyWith(plain, map_, target_, value, context_), target_);
      }
    }
    if (field->KeyExist("AA") && !merged->GetDictFor("AA")) merged->SetNewFor<CPdfiumDictionary>("AA");
  }
  return copy;
}

void CDictionaryCloneVisitor::FillDictionary(const CPdfiumDictionary& source, CPdfiumDictionary* copy,
                                             const CloneOptions& options, CloneNumberMap* map,
                                             CPdfiumObjectList* target, CObjectCloneContext* context,
                                             bool streamDict) {
  for (size_t i = 0; i < source.GetCount(); ++i) {
    const CPdfiumByteString& key = source.GetKeyAt(i);
    const CPdfiumObject* value = source.GetValueAt(i);
    if (!value || (key == "Parent" && !options.KeepParent) || (key == "Kids" && options.SkipKids) ||
        (key == "B" && !options.KeepBeads) || (key == "Length" && streamDict)) {
      continue;
    }
    if (!options.AllowPages) {
      const CPdfiumObject* direct = value->IsReference() ? value->GetDirect() : value;
      const CPdfiumDictionary* dict = direct ? direct->GetDict() : nullptr;
      if (dict && dict->GetNameFor("Type") == "Page") continue;
    }
    StoreEntry(copy, key.AsView(), CopyWith(options, map, target, value, context), target);
  }
}

// --- Streams ---

PdfObjectPtr CStreamCloneVisitor::Visit() {
  const CPdfiumObject* direct = source_->GetDirect();
  const CPdfiumStream* stream = direct ? direct->AsStream() : nullptr;
  if (!stream || !target_ || IsRefusedPage(stream)) return nullptr;
  return CopyContainer(*stream, &FillStream);
}

void CStreamCloneVisitor::FillStream(const CPdfiumStream& source, CPdfiumStream* copy, const CloneOptions& options,
                                     CloneNumberMap* map, CPdfiumObjectList* target, CObjectCloneContext* context) {
  // Length is set from the data copied.
  CDictionaryCloneVisitor::FillDictionary(*source.GetDict(), copy->GetDict(), options, map, target, context, true);
  std::vector<uint8_t> data;
  if (source.GetRawData(&data)) copy->SetData(std::move(data), true);
}
