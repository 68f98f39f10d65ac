#include "pdf/model/page_copier.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "pdf/model/document_form_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/model_limits.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

// The page tree's types that a copy never drags along.
bool IsPageTreeNode(const CPdfiumObject* object) {
  const CPdfiumDictionary* dict = object ? object->GetDict() : nullptr;
  if (!dict) return false;
  const CPdfiumByteString type = dict->GetNameFor("Type");
  return type == "Page" || type == "Pages";
}

// Stores a platform clone of `value` under `key` (references inside keep
// naming the source's objects until they are remapped).
void StoreClone(CPdfiumDictionary* dict, std::string_view key, const CPdfiumObject* value) {
  std::unique_ptr<CPdfiumObject> copy = value ? value->Clone() : nullptr;
  if (copy) dict->SetFor(key, std::move(copy));
}

}  // namespace

CPdfiumObject* FindInheritedPageAttribute(CPdfiumDictionary* page, std::string_view key) {
  if (!page || key.empty() || page->GetNameFor("Type") != "Page") return nullptr;
  const CPdfiumObject* parentValue = page->GetDirectObjectFor("Parent");
  if (!parentValue || !parentValue->IsDictionary()) return nullptr;
  std::set<const CPdfiumDictionary*> visited;
  CPdfiumDictionary* node = page;
  for (int depth = 0; node && depth < pdfium_limits::kMaxInheritanceDepth; ++depth) {
    if (!visited.insert(node).second) return nullptr;
    if (CPdfiumObject* value = node->GetObjectFor(key)) return value;
    CPdfiumObject* parent = node->GetDirectObjectFor("Parent");
    node = parent ? parent->AsDictionary() : nullptr;
  }
  return nullptr;
}

int CopyInheritedAttributes(CPdfiumDictionary* source, CPdfiumDictionary* target) {
  if (!source || !target) return 0;
  if (!target->KeyExist("MediaBox")) {
    const CPdfiumObject* mediaBox = FindInheritedPageAttribute(source, "MediaBox");
    if (!mediaBox) return 0;
    // The copy of the media box comes first, in case target is source.
    std::unique_ptr<CPdfiumObject> mediaCopy = mediaBox->Clone();
    if (!target->KeyExist("CropBox")) {
      const CPdfiumObject* cropBox = FindInheritedPageAttribute(source, "CropBox");
      StoreClone(target, "CropBox", cropBox ? cropBox : mediaCopy.get());
    }
    target->SetFor("MediaBox", std::move(mediaCopy));
  }
  if (!target->KeyExist("Resources")) {
    const CPdfiumObject* resources = FindInheritedPageAttribute(source, "Resources");
    if (!resources) return 0;
    StoreClone(target, "Resources", resources);
  }
  if (!target->KeyExist("Rotate")) {
    if (const CPdfiumObject* rotate = FindInheritedPageAttribute(source, "Rotate")) {
      StoreClone(target, "Rotate", rotate);
    } else {
      target->SetNewFor<CPdfiumNumber>("Rotate", int32_t{0});
    }
  }
  return 1;
}

CPageCopier::CPageCopier() = default;

CPageCopier::~CPageCopier() = default;

int CPageCopier::Init(CEngineDocument* destination, CPdfiumInterForm* destinationForm, CEngineDocument* source) {
  destination_ = destination;
  destinationForm_ = destinationForm;
  source_ = source;
  objectMap_.clear();
  sourceForm_ = nullptr;
  sourceFormAccess_.reset();
  return 1;
}

void CPageCopier::ReadSignatureFlags() {
  if (!firstCopy_) return;
  CPdfiumDocument* document = source_ ? source_->GetPdfDocument() : nullptr;
  const CPdfiumDictionary* catalog = document ? document->GetRoot() : nullptr;
  const CPdfiumDictionary* form = catalog ? catalog->GetDictFor("AcroForm") : nullptr;
  if (form && form->KeyExist("SigFlags")) signaturesLocked_ = form->GetIntegerFor("SigFlags") == 3 ? 1 : 0;
  firstCopy_ = 0;
}

CPdfiumDictionary* CPageCopier::CopyPage(int destinationIndex, int sourceIndex) {
  CPdfiumDocument* source = source_ ? source_->GetPdfDocument() : nullptr;
  if (!source || sourceIndex < 0 || sourceIndex >= source->GetPageCount()) return nullptr;
  return InsertPageCopy(destinationIndex, source->GetPageDictionary(sourceIndex), sourceIndex);
}

CPdfiumDictionary* CPageCopier::InsertPageCopy(int destinationIndex, CPdfiumDictionary* sourcePage, int sourceIndex) {
  CPdfiumDocument* destination = destination_ ? destination_->GetPdfDocument() : nullptr;
  if (!destination || !sourcePage || !source_ || !source_->GetPdfDocument()) return nullptr;
  ReadSignatureFlags();
  CPdfiumDictionary* page = destination->CreateNewPage(destinationIndex);
  if (!page) return nullptr;
  if (!CopyPageObject(sourcePage, page, destination)) {
    destination->DeletePage(destination->GetPageIndex(page->GetObjNum()));
    return nullptr;
  }
  if (sourceIndex >= 0) {
    CopyPageFields(destinationForm_, destination->GetPageIndex(page->GetObjNum()), GetSourceForm(), sourceIndex);
    FixAnnotationParents(destination, page);
  } else {
    DropNullAnnots(page);
  }
  return page;
}

int CPageCopier::CopyPageObject(CPdfiumDictionary* sourcePage, CPdfiumDictionary* destinationPage,
                                CPdfiumDocument* destination) {
  if (!sourcePage || !destinationPage || !destination) return 0;
  for (size_t i = 0; i < sourcePage->GetCount(); ++i) {
    const CPdfiumByteString& key = sourcePage->GetKeyAt(i);
    if (key == "Type" || key == "Parent") continue;
    destinationPage->RemoveFor(key.AsView());
    StoreClone(destinationPage, key.AsView(), sourcePage->GetValueAt(i));
  }
  CopyInheritedAttributes(sourcePage, destinationPage);
  if (sourcePage->GetObjNum()) objectMap_[sourcePage->GetObjNum()] = destinationPage->GetObjNum();

  for (const CPdfiumByteString& key : destinationPage->GetKeys()) {
    if (key == "Parent") continue;
    if (key == "Annots") {
      if (!RemapAnnots(destinationPage, destination)) destinationPage->RemoveFor("Annots");
      continue;
    }
    CPdfiumObject* value = destinationPage->GetObjectFor(key.AsView());
    if (value && !Remap(value, destination, true, 0)) destinationPage->RemoveFor(key.AsView());
  }
  DrainPending(destination);
  return 1;
}

bool CPageCopier::RemapAnnots(CPdfiumDictionary* page, CPdfiumDocument* destination) {
  // An indirect Annots array becomes a direct copy, so that its entries
  // can be handled one by one.
  CPdfiumObject* stored = page->GetObjectFor("Annots");
  if (stored && stored->IsReference()) {
    const CPdfiumObject* target = stored->GetDirect();
    if (!target || !target->IsArray()) return false;
    StoreClone(page, "Annots", target);
  }
  CPdfiumArray* annots = page->GetArrayFor("Annots");
  if (!annots || !annots->IsDirect()) return Remap(stored, destination, true, 0) != 0;
  // A missing annotation is dropped rather than failing the whole list.
  for (size_t i = 0; i < annots->GetCount(); ++i) {
    if (!Remap(annots->GetObjectAt(i), destination, true, 0)) annots->SetAt(i, std::make_unique<CPdfiumNull>());
  }
  return true;
}

void CPageCopier::DropNullAnnots(CPdfiumDictionary* page) {
  CPdfiumArray* annots = page ? page->GetArrayFor("Annots") : nullptr;
  if (!annots) return;
  for (size_t i = annots->GetCount(); i-- > 0;) {
    if (annots->GetObjectAt(i)->IsNull()) annots->RemoveAt(i);
  }
  if (annots->IsEmpty()) page->RemoveFor("Annots");
}

int CPageCopier::RemapReferences(CPdfiumObject* object, CPdfiumDocument* destination, bool followTreeLinks) {
  const int result = Remap(object, destination, followTreeLinks, 0);
  DrainPending(destination);
  return result;
}

int CPageCopier::Remap(CPdfiumObject* object, CPdfiumDocument* destination, bool follow, int depth) {
  if (!object || !destination) return 0;
  if (depth >= model_limits::kMaxCloneNesting) return 0;
  switch (object->GetKind()) {
    case PdfiumObjectKind::kArray: {
      CPdfiumArray* array = object->AsArray();
      for (size_t i = 0; i < array->GetCount(); ++i) {
        if (!Remap(array->GetObjectAt(i), destination, follow, depth + 1)) return 0;
      }
      return 1;
    }
    case PdfiumObjectKind::kDictionary:
    case PdfiumObjectKind::kStream: {
      CPdfiumDictionary* dict = object->GetDict();
      for (const CPdfiumByteString& key : dict->GetKeys()) {
        CPdfiumObject* value = dict->GetObjectFor(key.AsView());
        if (!follow && (key == "Parent" || key == "Prev" || key == "First")) {
          // Not followed; a reference into another document would name the
          // wrong object here, so it goes.
          if (value && value->IsReference() && value->AsReference()->GetObjList() != destination) {
            dict->RemoveFor(key.AsView());
          }
          continue;
        }
        if (!value) return 0;
        if (!Remap(value, destination, follow, depth + 1)) dict->RemoveFor(key.AsView());
      }
      return 1;
    }
    case PdfiumObjectKind::kReference: {
      CPdfiumReference* reference = object->AsReference();
      const uint32_t number = CopyIndirectObject(destination, reference, follow);
      if (!number) return 0;
      reference->SetRef(destination, number);
      return 1;
    }
    default:
      return 1;
  }
}

uint32_t CPageCopier::CopyIndirectObject(CPdfiumDocument* destination, CPdfiumReference* reference, bool follow) {
  if (!destination || !reference) return 0;
  auto mapped = objectMap_.find(reference->GetRefObjNum());
  if (mapped != objectMap_.end() && mapped->second) return mapped->second;
  // A reference that names a destination object already (and the
  // destination is not the source) stays as it is.
  const CPdfiumObjectList* sourceList = source_ ? source_->GetPdfDocument() : nullptr;
  if (reference->GetObjList() == destination && destination != sourceList) {
    return destination->GetOrParseIndirectObject(reference->GetRefObjNum()) ? reference->GetRefObjNum() : 0;
  }
  const CPdfiumObject* target = reference->GetDirect();
  if (!target || IsPageTreeNode(target)) return 0;
  std::unique_ptr<CPdfiumObject> clone = target->Clone();
  if (!clone) return 0;
  CPdfiumObject* copy = clone.get();
  const uint32_t number = destination->AddIndirectObject(std::move(clone));
  if (!number) return 0;
  objectMap_[reference->GetRefObjNum()] = number;
  if (copy->IsArray()) {
    // Arrays fail as a whole, so they are remapped at once.
    return Remap(copy, destination, follow, 0) ? number : 0;
  }
  if (copy->IsDictionary() || copy->IsStream()) pending_.push_back({number, follow});
  return number;
}

void CPageCopier::DrainPending(CPdfiumDocument* destination) {
  while (!pending_.empty()) {
    const PendingRemap next = pending_.back();
    pending_.pop_back();
    if (CPdfiumObject* copy = destination->GetIndirectObject(next.objNum)) Remap(copy, destination, next.follow, 0);
  }
}

void CPageCopier::FixAnnotationParents(CPdfiumDocument* destination, CPdfiumDictionary* page) {
  if (!page || !page->KeyExist("Annots")) return;
  CPdfiumArray* annots = page->GetArrayFor("Annots");
  if (!annots) {
    page->RemoveFor("Annots");
    return;
  }
  for (size_t i = annots->GetCount(); i-- > 0;) {
    CPdfiumDictionary* annot = annots->GetDictAt(i);
    if (!annot || annots->GetDirectObjectAt(i)->IsStream()) {
      annots->RemoveAt(i);
      continue;
    }
    if (annot->GetNameFor("Type") == "Annot") annot->SetFor("P", page, destination);
  }
  if (annots->IsEmpty()) page->RemoveFor("Annots");
}

int CPageCopier::DeletePage(int index) {
  CPdfiumDocument* destination = destination_ ? destination_->GetPdfDocument() : nullptr;
  if (!destination) return 0;
  const CPdfiumDictionary* catalog = destination->GetRoot();
  if (catalog && catalog->KeyExist("AcroForm")) DeletePageControls(index);
  return destination->DeletePage(index) ? 1 : 0;
}
