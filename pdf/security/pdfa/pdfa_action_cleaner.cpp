#include "pdf/security/pdfa/pdfa_action_cleaner.h"

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_dict_helpers.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "platform/pdf/document/pdfium_action.h"
#include "platform/pdf/document/pdfium_bookmark.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

CPdfiumDocument* PlatformDocument(const CPdfAConverter* converter) {
  CEngineDocument* document = converter ? converter->GetDocument() : nullptr;
  return document ? document->GetPdfDocument() : nullptr;
}

// A copy of a direct object, or the indirect object itself.
std::unique_ptr<CPdfiumObject> CopyIfDirect(const CPdfiumObject* value) {
  return value && value->IsDirect() ? value->Clone() : nullptr;
}

// Stores `value` under `key`: a copy when direct (made before the old value
// goes), a reference when indirect; null removes the key.
void StoreAction(CPdfiumDictionary* dict, const char* key, CPdfiumDictionary* value, CPdfiumDocument* pdf) {
  if (!value) {
    dict->RemoveFor(key);
  } else if (std::unique_ptr<CPdfiumObject> copy = CopyIfDirect(value)) {
    dict->SetFor(key, std::move(copy));
  } else {
    dict->SetFor(key, value, pdf);
  }
}

void AppendAction(CPdfiumArray* array, CPdfiumObject* value, CPdfiumDocument* pdf) {
  if (!value) return;
  if (std::unique_ptr<CPdfiumObject> copy = CopyIfDirect(value)) {
    array->Append(std::move(copy));
  } else {
    array->Append(value, pdf);
  }
}

}  // namespace

CPdfAActionCleaner::CPdfAActionCleaner(CPdfAConverter* converter) : converter_(converter) {}

CPdfAActionCleaner::~CPdfAActionCleaner() = default;

bool CPdfAActionCleaner::IsAllowedAction(const CPdfiumDictionary* action) {
  switch (CPdfiumAction(const_cast<CPdfiumDictionary*>(action)).GetType()) {
    case PdfiumActionType::kGoTo:
    case PdfiumActionType::kGoToR:
    case PdfiumActionType::kGoToE:
    case PdfiumActionType::kThread:
    case PdfiumActionType::kURI:
    case PdfiumActionType::kSubmitForm:
      return true;
    case PdfiumActionType::kNamed: {
      const CPdfiumByteString name = action->GetNameFor("N");
      return name == "NextPage" || name == "PrevPage" || name == "FirstPage" || name == "LastPage";
    }
    default:
      return false;
  }
}

void CPdfAActionCleaner::FilterNext(CPdfiumDictionary* action, CPdfiumDictionary* next) {
  bool changed = false;
  CPdfiumDictionary* result = FilterAction(next, &changed);
  if (changed) StoreAction(action, "Next", result, PlatformDocument(converter_));
}

CPdfiumDictionary* CPdfAActionCleaner::FilterAction(CPdfiumDictionary* action, bool* changed) {
  *changed = false;
  CPdfiumDocument* pdf = PlatformDocument(converter_);
  if (!action || !pdf) return nullptr;
  // A Next that leads back into the chain, or a chain past the bounds, is
  // cut: what follows counts as absent.
  if (path_.count(action) || visits_ >= kPdfAMaxActionVisits || path_.size() >= kPdfAMaxActionDepth) {
    *changed = true;
    return nullptr;
  }
  ++visits_;
  path_.insert(action);
  CPdfiumDictionary* next = action->GetDictFor("Next");
  CPdfiumArray* nextArray = next ? nullptr : action->GetArrayFor("Next");
  CPdfiumDictionary* result = action;
  if (IsAllowedAction(action)) {
    if (next) {
      FilterNext(action, next);
    } else if (nextArray) {
      FilterActionArray(nextArray);
    }
  } else {
    *changed = true;
    result = nullptr;
    if (next) {
      FilterNext(action, next);
      result = action->GetDictFor("Next");
    } else if (nextArray) {
      FilterActionArray(nextArray);
      CPdfiumDictionary* first = nextArray->IsEmpty() ? nullptr : nextArray->GetDictAt(0);
      if (first) {
        if (first->IsDirect()) {
          std::unique_ptr<CPdfiumObject> copy = first->Clone();
          copies_.emplace_back(static_cast<CPdfiumDictionary*>(copy.release()));
          first = copies_.back().get();
        }
        nextArray->RemoveAt(0);
        result = first;
        if (!nextArray->IsEmpty()) {
          // The rest of the array goes after the first action's own chain.
          CPdfiumArray* chain = first->GetArrayFor("Next");
          if (!chain) {
            CPdfiumDictionary* own = first->GetDictFor("Next");
            auto made = std::make_unique<CPdfiumArray>();
            if (own) AppendAction(made.get(), own, pdf);
            chain = static_cast<CPdfiumArray*>(first->SetFor("Next", std::move(made)));
          }
          for (size_t i = 0; chain && i < nextArray->GetCount(); ++i) {
            AppendAction(chain, nextArray->GetDirectObjectAt(i), pdf);
          }
        }
      }
    }
  }
  path_.erase(action);
  return result;
}

CPdfiumArray* CPdfAActionCleaner::FilterActionArray(CPdfiumArray* array) {
  CPdfiumDocument* pdf = PlatformDocument(converter_);
  if (!array || !pdf) return array;
  for (size_t i = array->GetCount(); i-- > 0;) {
    bool changed = false;
    CPdfiumDictionary* result = FilterAction(array->GetDictAt(i), &changed);
    if (!changed) continue;
    if (!result) {
      array->RemoveAt(i);
    } else if (std::unique_ptr<CPdfiumObject> copy = CopyIfDirect(result)) {
      array->SetAt(i, std::move(copy));
    } else {
      array->SetAt(i, result, pdf);
    }
  }
  return array;
}

bool CPdfAActionCleaner::FilterActionEntry(CPdfiumDictionary* dict, const char* key) {
  CPdfiumDocument* pdf = PlatformDocument(converter_);
  if (!pdf || !dict) return false;
  CPdfiumDictionary* action = dict->GetDictFor(key);
  if (!action) return true;
  path_.clear();
  visits_ = 0;
  bool changed = false;
  CPdfiumDictionary* result = FilterAction(action, &changed);
  if (changed) StoreAction(dict, key, result, pdf);
  return true;
}

bool CPdfAActionCleaner::RemoveJavaScript() {
  CPdfiumDocument* pdf = PlatformDocument(converter_);
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  if (!catalog) return false;
  CPdfiumDictionary* names = catalog->GetDictFor("Names");
  // The document-level scripts go with their name tree: the tree's root is
  // emptied (a copy elsewhere keeps nothing) and its entry removed.
  if (CPdfiumDictionary* scripts = names ? names->GetDictFor("JavaScript") : nullptr) RemoveDictEntries(scripts);
  if (names) names->RemoveFor("JavaScript");
  // The open action when it is an action (a destination array stays).
  if (!FilterActionEntry(catalog, "OpenAction")) return false;
  return FilterOutlineActions(CPdfiumBookmarkTree(pdf), nullptr);
}

bool CPdfAActionCleaner::FilterOutlineActions(const CPdfiumBookmarkTree& tree, const CPdfiumBookmark* item) {
  outlineSeen_.clear();
  return WalkOutline(tree, item, 0);
}

bool CPdfAActionCleaner::WalkOutline(const CPdfiumBookmarkTree& tree, const CPdfiumBookmark* item, size_t depth) {
  if (item) {
    if (!FilterActionEntry(item->GetDict())) return false;
  }
  // Deeper nesting, or an item met again through a loop, is not walked.
  if (depth >= kPdfAMaxOutlineDepth) return true;
  for (CPdfiumBookmark child = tree.GetFirstChild(item ? *item : CPdfiumBookmark()); child.GetDict();
       child = tree.GetNextSibling(child)) {
    if (!outlineSeen_.insert(child.GetDict()).second) break;
    if (!WalkOutline(tree, &child, depth + 1)) return false;
  }
  return true;
}
