#include "hostapi/base/pdf_embedded_files.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_file_description.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_name_tree.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"

namespace {

// A removal loop over a damaged tree stops after this many pairs.
constexpr int kMaxDuplicatePairs = 1 << 16;

void Fail(uint32_t code) { SetPdfLastError(code); }

}  // namespace

CPdfEmbeddedFiles::CPdfEmbeddedFiles(CEngineDocument* document) : document_(document) {
  if (document_) tree_ = std::make_unique<CPdfNameTree>("EmbeddedFiles", document_->GetPdfDocument());
}

CPdfEmbeddedFiles::~CPdfEmbeddedFiles() = default;

void CPdfEmbeddedFiles::LoadNameCache() {
  if (!tree_ || !cache_.empty()) return;
  tree_->ForEach([this](const CPdfiumWideString& name, CPdfiumObject* value) {
    CPdfiumDictionary* dict = value ? value->AsDictionary() : nullptr;
    if (dict) cache_[name.ToStdWString()] = dict;
  });
}

bool CPdfEmbeddedFiles::RemoveAllPairs(const std::wstring& name) {
  const CPdfiumWideString key(name);
  bool removed = false;
  for (int i = 0; i < kMaxDuplicatePairs && tree_->Remove(key); ++i) removed = true;
  return removed;
}

std::map<std::wstring, CPdfiumDictionary*>::iterator CPdfEmbeddedFiles::At(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= cache_.size()) return cache_.end();
  return std::next(cache_.begin(), index);
}

bool CPdfEmbeddedFiles::Store(const std::wstring& name, CPdfiumDictionary* dict) {
  RemoveAllPairs(name);
  cache_.erase(name);
  if (!tree_->Insert(CPdfiumWideString(name), PdfObjectPtr(dict))) return false;
  cache_[name] = dict;
  return true;
}

bool CPdfEmbeddedFiles::Add(IPdfWideString* name, IPdfFileSpec* spec) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!tree_) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  if (!name || !spec) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CPdfFileSpecObject* own = GetFileSpecImpl(spec);
  CPdfiumDictionary* dict = own ? own->GetDict() : nullptr;
  if (own) own->Release();
  if (!dict) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // The cache is loaded first, so that the names already in the tree stay
  // listed beside the added one.
  LoadNameCache();
  if (!Store(ReadWideArgument(name), dict)) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

uint32_t CPdfEmbeddedFiles::GetCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  LoadNameCache();
  return static_cast<uint32_t>(cache_.size());
}

bool CPdfEmbeddedFiles::RemoveAll() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!tree_) return false;
  LoadNameCache();
  for (const auto& [name, dict] : cache_) RemoveAllPairs(name);
  cache_.clear();
  return true;
}

std::map<std::wstring, CPdfiumDictionary*>::iterator CPdfEmbeddedFiles::LoadedAt(int32_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  LoadNameCache();
  auto it = At(index);
  if (it == cache_.end()) Fail(PdfErrorCode::kInvalidArgument);
  return it;
}

bool CPdfEmbeddedFiles::EnterTree() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!tree_) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  LoadNameCache();
  return true;
}

IPdfWideString* CPdfEmbeddedFiles::GetName(int32_t index) {
  auto it = LoadedAt(index);
  if (it == cache_.end()) return nullptr;
  return NewWideStringFromCString(it->first);
}

IPdfFileSpec* CPdfEmbeddedFiles::GetFileSpecAt(int32_t index) {
  auto it = LoadedAt(index);
  if (it == cache_.end()) return nullptr;
  return NewFileSpecObject(it->second, document_);
}

IPdfFileSpec* CPdfEmbeddedFiles::GetFileSpec(IPdfWideString* name) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  LoadNameCache();
  auto it = cache_.find(ReadWideArgument(name));
  if (it == cache_.end()) {
    Fail(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  return NewFileSpecObject(it->second, document_);
}

bool CPdfEmbeddedFiles::SetFileSpec(IPdfWideString* name, IPdfFileSpec* spec) {
  if (!EnterTree()) return false;
  CPdfFileSpecObject* own = GetFileSpecImpl(spec);
  CPdfiumDictionary* dict = own ? own->GetDict() : nullptr;
  if (own) own->Release();
  const std::wstring key = name ? ReadWideArgument(name) : std::wstring();
  if (!name || !dict || !cache_.count(key)) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (!Store(key, dict)) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

bool CPdfEmbeddedFiles::Rename(IPdfWideString* oldName, IPdfWideString* newName) {
  if (!EnterTree()) return false;
  const std::wstring from = oldName ? ReadWideArgument(oldName) : std::wstring();
  auto it = cache_.find(from);
  if (!oldName || !newName || it == cache_.end()) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CPdfiumDictionary* dict = it->second;
  const std::wstring to = ReadWideArgument(newName);
  if (to == from) return true;
  if (!RemoveAllPairs(from)) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  cache_.erase(it);
  // An entry already under the new name is replaced, not doubled.
  if (!Store(to, dict)) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

bool CPdfEmbeddedFiles::RemoveAt(int32_t index) {
  if (!EnterTree()) return false;
  auto it = At(index);
  if (it == cache_.end() || !RemoveAllPairs(it->first)) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  cache_.erase(it);
  return true;
}

bool CPdfEmbeddedFiles::Remove(IPdfWideString* name) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!tree_) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  if (!name) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  LoadNameCache();
  auto it = cache_.find(ReadWideArgument(name));
  if (it == cache_.end()) return false;
  const std::wstring key = it->first;
  cache_.erase(it);
  if (!RemoveAllPairs(key)) {
    Fail(PdfErrorCode::kInvalidOperation);
    return false;
  }
  return true;
}

IPdfEmbeddedFiles* NewEmbeddedFiles(CEngineDocument* document) {
  if (!document) return nullptr;
  auto* files = new (std::nothrow) CPdfEmbeddedFiles(document);
  if (!files) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return files;
}
