#include "platform/pdf/document/pdfium_dest.h"

#include <string_view>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_name_tree.h"
#include "platform/pdf/document/pdfium_named_dests.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"

namespace {

// An array, a name looked up by `lookup`, or a dictionary's D.
template <typename Lookup>
CPdfiumArray* ResolveValue(CPdfiumObject* value, Lookup&& lookup) {
  CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
  if (!direct) return nullptr;
  if (CPdfiumArray* array = direct->AsArray()) return array;
  if (direct->IsName() || direct->IsString()) return lookup(direct->GetString());
  const CPdfiumDictionary* dict = direct->GetDict();
  return dict ? dict->GetArrayFor("D") : nullptr;
}

}  // namespace

CPdfiumArray* CPdfiumDest::Resolve(CPdfiumDocument* document, CPdfiumObject* value) {
  return ResolveValue(value, [&](const CPdfiumByteString& name) { return CPdfiumNameTree::LookupNamedDest(document, name); });
}

CPdfiumArray* CPdfiumDest::Resolve(CPdfiumNamedDests& dests, CPdfiumObject* value) {
  return ResolveValue(value, [&](const CPdfiumByteString& name) { return dests.Lookup(name); });
}

int CPdfiumDest::GetPageIndex(CPdfiumDocument* document) const {
  const CPdfiumObject* page = array_ ? array_->GetObjectAt(0) : nullptr;
  if (!page) return -1;
  if (page->IsNumber()) return page->GetInteger() >= 0 ? page->GetInteger() : -1;
  if (const CPdfiumReference* reference = page->AsReference()) {
    return document ? document->GetPageIndex(reference->GetRefObjNum()) : -1;
  }
  return -1;
}

PdfiumZoomMode CPdfiumDest::GetZoomMode() const {
  static constexpr std::string_view kModes[] = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};
  const CPdfiumByteString mode = array_ ? array_->GetNameAt(1) : CPdfiumByteString();
  for (size_t i = 0; i < std::size(kModes); ++i) {
    if (mode == kModes[i]) return static_cast<PdfiumZoomMode>(i + 1);
  }
  return PdfiumZoomMode::kUnknown;
}

size_t CPdfiumDest::GetParamCount() const { return array_ && array_->GetCount() > 2 ? array_->GetCount() - 2 : 0; }

float CPdfiumDest::GetParam(size_t index) const { return array_ ? array_->GetNumberAt(index + 2) : 0.0f; }
