#include "hostapi/base/pdf_java_scripts.h"

#include <iterator>
#include <new>
#include <optional>
#include <set>
#include <utility>

#include "api/last_error.h"
#include "hostapi/base/pdf_actions.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_name_tree.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

using Range = std::optional<std::pair<CPdfiumByteString, CPdfiumByteString>>;

std::wstring Decode(const CPdfiumByteString& bytes) {
  const CPdfiumWideString text = PdfiumDecodeTextString(bytes.AsView());
  return std::wstring(text.c_str(), text.GetLength());
}

// Widens `range` to take in the key `key`.
void Take(Range* range, const CPdfiumByteString& key) {
  if (!*range) {
    *range = std::make_pair(key, key);
    return;
  }
  if (Decode(key) < Decode((*range)->first)) (*range)->first = key;
  if (Decode((*range)->second) < Decode(key)) (*range)->second = key;
}

// The lowest and highest key below `node`, writing the Limits of every
// node under it (and of `node` itself unless it is the root).
Range RefreshNode(CPdfiumDictionary* node, bool isRoot, int depth, std::set<const CPdfiumDictionary*>* seen) {
  Range range;
  if (!node || depth > pdfium_limits::kMaxNameTreeDepth || !seen->insert(node).second) return range;
  if (const CPdfiumArray* names = node->GetArrayFor("Names")) {
    for (size_t i = 0; i + 1 < names->GetCount(); i += 2) {
      const CPdfiumObject* key = names->GetDirectObjectAt(i);
      if (key && key->IsString()) Take(&range, key->GetString());
    }
  }
  if (const CPdfiumArray* kids = node->GetArrayFor("Kids")) {
    for (size_t i = 0; i < kids->GetCount(); ++i) {
      Range kid = RefreshNode(kids->GetDictAt(i), false, depth + 1, seen);
      if (kid) {
        Take(&range, kid->first);
        Take(&range, kid->second);
      }
    }
  }
  if (isRoot) {
    node->RemoveFor("Limits");
  } else if (range) {
    auto* limits = node->SetNewFor<CPdfiumArray>("Limits");
    if (limits) {
      limits->AppendNew<CPdfiumString>(range->first);
      limits->AppendNew<CPdfiumString>(range->second);
    }
  }
  return range;
}

std::wstring HostName(IPdfWideString* name) {
  const wchar_t* chars = name->GetString();
  const uint32_t length = name->GetLength();
  if (!chars || length == 0) return std::wstring();
  return length == kPdfLengthToNul ? std::wstring(chars) : std::wstring(chars, length);
}

// The private dictionary of a library JavaScript action; null otherwise.
const CPdfiumDictionary* JavaScriptDict(IPdfActionBase* action) {
  if (!action->QueryInterface(kPdfActionId, nullptr) || action->GetKind() != kPdfActionJavaScript) return nullptr;
  return ActionDictOf(action);
}

}  // namespace

void RefreshNameTreeLimits(CPdfiumDictionary* root) {
  std::set<const CPdfiumDictionary*> seen;
  RefreshNode(root, true, 0, &seen);
}

IPdfJavaScripts* NewJavaScripts(CEngineDocument* document) {
  auto* scripts = new (std::nothrow) CPdfJavaScripts(document);
  if (!scripts) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return scripts;
}

CPdfJavaScripts::CPdfJavaScripts(CEngineDocument* document) : document_(document) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (pdf) tree_ = std::make_unique<CPdfNameTree>(CPdfiumByteString(std::string("JavaScript")), pdf);
}

CPdfJavaScripts::~CPdfJavaScripts() = default;

void CPdfJavaScripts::Load() {
  if (!cache_.empty() || !tree_) return;
  tree_->ForEach([this](const CPdfiumWideString& name, CPdfiumObject* value) {
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    if (direct && direct->IsDictionary()) {
      cache_[std::wstring(name.c_str(), name.GetLength())] = direct->AsDictionary();
    }
  });
}

bool CPdfJavaScripts::Drop(const std::wstring& name) {
  const CPdfiumWideString key(name);
  bool removed = false;
  // A damaged tree may hold the name more than once.
  for (int i = 0; i < 64 && tree_->Remove(key); ++i) removed = true;
  return removed;
}

bool CPdfJavaScripts::Store(const std::wstring& name, const CPdfiumDictionary* dict) {
  std::unique_ptr<CPdfiumDictionary> copy = CopyActionDict(dict);
  if (!copy) return false;
  RefreshNameTreeLimits(tree_->GetRoot(false));
  Drop(name);
  CPdfiumDictionary* stored = copy.get();
  if (!tree_->Insert(CPdfiumWideString(name), MakePdfObjectPtr(std::move(copy)))) return false;
  RefreshNameTreeLimits(tree_->GetRoot(false));
  cache_[name] = stored;
  return true;
}

IPdfJavaScriptAction* CPdfJavaScripts::MakeAction(const CPdfiumDictionary* dict) {
  std::unique_ptr<CPdfiumDictionary> copy = CopyActionDict(dict);
  IPdfActionBase* action =
      copy ? MakeActionObject(static_cast<int32_t>(PdfActionType::kJavaScript), std::move(copy), document_) : nullptr;
  if (!action) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  return static_cast<IPdfJavaScriptAction*>(action);
}

std::map<std::wstring, CPdfiumDictionary*>::iterator CPdfJavaScripts::At(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= cache_.size()) return cache_.end();
  return std::next(cache_.begin(), index);
}

bool CPdfJavaScripts::Add(IPdfWideString* name, IPdfActionBase* action) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!tree_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  const CPdfiumDictionary* dict = name && action ? JavaScriptDict(action) : nullptr;
  if (!dict) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  Load();
  if (!Store(HostName(name), dict)) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

int32_t CPdfJavaScripts::GetCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  return static_cast<int32_t>(cache_.size());
}

bool CPdfJavaScripts::RemoveAll() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  if (!tree_) return false;
  for (const auto& entry : cache_) Drop(entry.first);
  RefreshNameTreeLimits(tree_->GetRoot(false));
  cache_.clear();
  return true;
}

std::map<std::wstring, CPdfiumDictionary*>::iterator CPdfJavaScripts::LoadedAt(int32_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  auto entry = At(index);
  if (entry == cache_.end()) SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return entry;
}

IPdfWideString* CPdfJavaScripts::GetName(int32_t index) {
  auto entry = LoadedAt(index);
  if (entry == cache_.end()) return nullptr;
  return NewWideStringFromCString(entry->first);
}

IPdfJavaScriptAction* CPdfJavaScripts::GetAction(int32_t index) {
  auto entry = LoadedAt(index);
  if (entry == cache_.end()) return nullptr;
  return MakeAction(entry->second);
}

IPdfJavaScriptAction* CPdfJavaScripts::GetActionByName(IPdfWideString* name) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  auto entry = name ? cache_.find(HostName(name)) : cache_.end();
  if (entry == cache_.end()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  return MakeAction(entry->second);
}

bool CPdfJavaScripts::Replace(IPdfWideString* name, IPdfActionBase* action) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  if (!tree_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  if (!name || !action || !cache_.count(HostName(name))) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const CPdfiumDictionary* dict = JavaScriptDict(action);
  if (!dict) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (!Store(HostName(name), dict)) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

bool CPdfJavaScripts::Rename(IPdfWideString* oldName, IPdfWideString* newName) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  if (!tree_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  auto entry = oldName && newName ? cache_.find(HostName(oldName)) : cache_.end();
  if (entry == cache_.end()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const std::wstring from = entry->first;
  const std::wstring to = HostName(newName);
  if (from == to) return true;
  CPdfiumDictionary* dict = entry->second;
  Drop(from);
  cache_.erase(entry);
  if (!Store(to, dict)) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

bool CPdfJavaScripts::RemoveAt(int32_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  if (!tree_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  auto entry = At(index);
  if (entry == cache_.end() || !Drop(entry->first)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  RefreshNameTreeLimits(tree_->GetRoot(false));
  cache_.erase(entry);
  return true;
}

bool CPdfJavaScripts::RemoveByName(IPdfWideString* name) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  Load();
  if (!tree_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  if (!name) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  auto entry = cache_.find(HostName(name));
  if (entry == cache_.end()) return false;
  const std::wstring key = entry->first;
  cache_.erase(entry);
  if (!Drop(key)) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  RefreshNameTreeLimits(tree_->GetRoot(false));
  return true;
}
