#include "pdf/model/engine_document.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "api/worker_threads.h"
#include "pdf/model/document_hooks.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/model_limits.h"
#include "pdf/model/pdf_resource_cache.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_name_tree.h"
#include "platform/pdf/document/pdfium_page_data.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// The record an engine document stores on its platform document.
struct CEngineDocumentRecord final : IDocumentPrivateData {
  explicit CEngineDocumentRecord(CEngineDocument* owner) : document(owner) {}
  CEngineDocument* document;
};

void DestroyPrivateData(void* record) { delete static_cast<IDocumentPrivateData*>(record); }

std::string_view MeasurePassword(const char* password, uint32_t length) {
  return length == kPasswordNulTerminated ? std::string_view(password) : std::string_view(password, length);
}

bool IsLoadedStatus(int status) { return status == kEngineLoadSuccess || status == kEngineLoadFormatError; }

}  // namespace

CEngineDocument::CEngineDocument() = default;

CEngineDocument::~CEngineDocument() {
  Close();
  securityHandler_.reset();
}

// --- Lifetime ---

void CEngineDocument::CreateNew() {
  Close();
  newDocument_ = std::make_unique<CPdfiumDocument>(nullptr);
  newDocument_->CreateNewDoc();
  document_ = newDocument_.get();
  AttachToDocument();
}

bool CEngineDocument::IsNewDocument() const { return document_ && !document_->GetParser(); }

void CEngineDocument::Close() {
  DetachMadePages();
  pages_.clear();
  // The font layer's embedders go before the fonts and forms they use.
  SetPrivateData(kFontEmbedderKey, nullptr);
  resourceCache_.reset();
  for (CPdfiumObject* object : retained_) object->Release();
  retained_.clear();
  if (formModel_) {
    if (auto remove = GetEngineModelWiring().deleteFormModel) remove(formModel_);
    formModel_ = nullptr;
  }
  if (portfolio_) {
    if (auto remove = GetEngineModelWiring().deletePortfolio) remove(portfolio_);
    portfolio_ = nullptr;
  }
  fontSubstitution_.reset();
  fontCollection_.reset();
  weakHandle_.reset();
  documentRef_.reset();
  DocumentNoOpHook(this);
  DocumentNoOpHook(this);
  document_ = nullptr;
  if (newDocument_) {
    newDocument_.reset();
  } else if (parser_) {
    parser_->CloseParser(false);
    parser_.reset();
  }
}

std::weak_ptr<CEngineDocument> CEngineDocument::GetWeakHandle() {
  if (!document_) return {};
  if (!weakHandle_) weakHandle_ = std::shared_ptr<CEngineDocument>(this, [](CEngineDocument*) {});
  return weakHandle_;
}

void CEngineDocument::DetachCachedPages() {
  for (const std::shared_ptr<CEnginePage>& page : pages_) {
    if (page) page->Detach();
  }
}

void CEngineDocument::DetachMadePages() {
  DetachCachedPages();
  for (const std::weak_ptr<CEnginePage>& made : madePages_) {
    if (std::shared_ptr<CEnginePage> page = made.lock()) page->Detach();
  }
  madePages_.clear();
}

std::shared_ptr<CEnginePage> CEngineDocument::MakePage(CPdfiumDictionary* dict) {
  auto platformPage = std::make_unique<CPdfiumPage>();
  platformPage->Load(document_, dict, true);
  std::shared_ptr<CEnginePage> page = MakeEnginePage(this, std::move(platformPage));
  // Pages that died are forgotten now and then, so that the list stays
  // near the number of live pages.
  if (madePages_.size() >= 2 * pages_.size() + 16) {
    std::erase_if(madePages_, [](const std::weak_ptr<CEnginePage>& made) { return made.expired(); });
  }
  madePages_.push_back(page);
  return page;
}

void CEngineDocument::RetainObject(CPdfiumObject* object) {
  if (object) retained_.push_back(object);
}

// --- Loading ---

int CEngineDocument::Load(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength, bool ownsReader) {
  return LoadWorker(reader, password, passwordLength, ownsReader, nullptr);
}

int CEngineDocument::LoadAtXRef(IPdfiumFileRead* reader, int64_t xrefOffset, bool ownsReader, const char* password,
                                uint32_t passwordLength) {
  return LoadWorker(reader, password, passwordLength, ownsReader, &xrefOffset);
}

int CEngineDocument::LoadCopy(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength, bool ownsReader,
                              std::shared_ptr<const CPdfiumOpenSeed> seed) {
  if (!seed) {
    if (reader && ownsReader) reader->Release();
    return kEngineLoadNoParser;
  }
  return LoadWorker(reader, password, passwordLength, ownsReader, nullptr, std::move(seed));
}

std::shared_ptr<const CPdfiumOpenSeed> CEngineDocument::MakeCopySeed() {
  if (!parser_ || !document_ || IsNewDocument() || repaired_) return nullptr;
  std::vector<uint32_t> pages;
  document_->GetWalkedPageNumbers(&pages);
  return parser_->MakeSeed(std::move(pages));
}

int CEngineDocument::LoadFromPath(const char* path, const char* password, uint32_t passwordLength) {
  if (!path) return kEngineLoadNoParser;
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) return kEngineLoadFileError;
  return Load(reader.release(), password, passwordLength, true);
}

int CEngineDocument::LoadFromPath(const wchar_t* path, const char* password, uint32_t passwordLength) {
  if (!path) return kEngineLoadNoParser;
  const CPdfiumByteString utf8 = CPdfiumWideString(path).ToUTF8();
  if (utf8.IsEmpty()) return kEngineLoadFileError;
  return LoadFromPath(utf8.c_str(), password, passwordLength);
}

int CEngineDocument::FailLoad(int status, bool reparse) {
  if (reparse) {
    // The failed re-parse may have released the dictionaries the cached
    // pages held: pages are made anew on request.
    DetachCachedPages();
    std::fill(pages_.begin(), pages_.end(), nullptr);
  } else {
    pages_.clear();
    document_ = nullptr;
    documentRef_.reset();
  }
  if (parser_) parser_->CloseParser(reparse);
  return status;
}

int CEngineDocument::LoadWorker(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength,
                                bool ownsReader, const int64_t* xrefOffset,
                                std::shared_ptr<const CPdfiumOpenSeed> seed) {
  if (!reader) return kEngineLoadNoParser;
  // Companions and pages of an earlier document must not outlive it.
  if (document_) Close();
  try {
    if (!parser_) parser_ = std::make_unique<CPdfiumParser>();
  } catch (...) {
    if (ownsReader) reader->Release();
    return kEngineLoadNoParser;
  }
  try {
    // The page tree's object streams decode on the threads the library may
    // use (a copy takes its page list from the seed and walks none).
    parser_->SetDecodeThreads(WorkerThreadCount());
    // A password held from an earlier load belongs to that source; it is
    // never tried on another one.
    if (password) {
      parser_->SetPassword(MeasurePassword(password, passwordLength));
    } else {
      parser_->ClearPassword();
    }
    repaired_ = 0;
    savedSourceSize_ = -1;
    const bool copy = seed != nullptr;
    int status = xrefOffset ? StartParseAtXRef(reader, *xrefOffset, ownsReader)
                 : copy     ? parser_->StartParseFromSeed(reader, ownsReader, std::move(seed))
                            : parser_->StartParse(reader, false, ownsReader);
    // A copy loads as its seed's file did, or not at all.
    if (copy && status != kEngineLoadSuccess) return FailLoad(status, false);
    if (!IsLoadedStatus(status)) return FailLoad(status, false);
    document_ = CPdfiumDocument::FromParser(parser_.get());
    if (!document_) return FailLoad(kEngineLoadFormatError, false);
    if (!copy && !RepairIfNeeded(false, &status)) return FailLoad(status, false);
    AttachToDocument();
    if (parser_->IsRebuilt()) repaired_ = 1;
    // The parse's load of the document made the page list (a copy's from
    // its seed): it is not walked again.
    pages_.assign(static_cast<size_t>(document_->GetPageCount()), nullptr);
    // A tree that listed a page twice was given a copy of it: the file was
    // repaired.
    if (document_->GetRepeatedPageCount() > 0) repaired_ = 1;
    RebuildSecurityHandler();
    DocumentNoOpHook(this);
    return status;
  } catch (...) {
    pages_.clear();
    documentRef_.reset();
    document_ = nullptr;
    parser_.reset();
    return kEngineLoadNoParser;
  }
}

bool CEngineDocument::RepairIfNeeded(bool reparse, int* status) {
  // A sound empty tree is a document of 0 pages, not damage to repair.
  if ((document_->GetPageCount() > 0 || document_->HasEmptyPageTree()) && IsObjectTableSound()) return true;
  // A repair that cannot run leaves a parser success as it was.
  if (!RebuildCrossReference() || !RepairTrailer()) return *status != kEngineLoadFormatError;
  // The repaired trailer may name an Encrypt dictionary the parser has not
  // set up; objects must not be read before the key is known.
  const int security = parser_->SetupSecurity();
  if (security != kEngineLoadSuccess) {
    *status = security;
    return false;
  }
  if (reparse) document_->ClearPageList();
  if (!document_->LoadDoc() || document_->GetPageCount() < 1) {
    *status = kEngineLoadFormatError;
    return false;
  }
  repaired_ = 1;
  *status = kEngineLoadSuccess;
  return true;
}

int CEngineDocument::Reload(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength, bool ownsReader,
                            bool refreshCaches) {
  if (!reader) return kEngineLoadNoParser;
  if (!parser_ || !document_) {
    if (ownsReader) reader->Release();
    return kEngineLoadNoParser;
  }
  // Taken before the re-parse, which may release the page dictionaries.
  std::vector<uint32_t> cachedNumbers = CachedPageNumbers();
  try {
    parser_->SetPassword(password ? MeasurePassword(password, passwordLength) : std::string_view());
    repaired_ = 0;
    savedSourceSize_ = -1;
    int status = parser_->StartParse(reader, true, ownsReader);
    if (!IsLoadedStatus(status)) return FailLoad(status, true);
    if (CPdfiumDocument::FromParser(parser_.get()) != document_) {
      // The parser made a new document: the old one and its pages are gone.
      DetachMadePages();
      pages_.clear();
      documentRef_.reset();
      document_ = nullptr;
      Close();
      return kEngineLoadFormatError;
    }
    if (!RepairIfNeeded(true, &status)) return FailLoad(status, true);
    ReleaseAbsentObjects();
    if (parser_->IsRebuilt()) repaired_ = 1;
    AttachToDocument();
    RebuildPageList();
    const size_t pageCount = static_cast<size_t>(document_->GetPageCount());
    if (pages_.size() < pageCount) pages_.resize(pageCount);
    RemapPageCache(std::move(cachedNumbers));
    if (refreshCaches) document_->GetPageData()->Clear(true);
    RebuildSecurityHandler();
    return status;
  } catch (...) {
    FailLoad(kEngineLoadNoParser, true);
    return kEngineLoadNoParser;
  }
}

void CEngineDocument::ReleaseAbsentObjects() {
  std::vector<uint32_t> absent;
  const uint32_t size = parser_->GetXRefSize();
  document_->ForEachLoaded([&](uint32_t objNum, const CPdfiumObject*) {
    if (objNum >= size || parser_->GetEntryType(objNum) == PdfiumXRefType::kFree) absent.push_back(objNum);
  });
  for (uint32_t objNum : absent) document_->ReleaseIndirectObject(objNum);
}

std::vector<uint32_t> CEngineDocument::CachedPageNumbers() const {
  std::vector<uint32_t> numbers(pages_.size(), 0);
  for (size_t slot = 0; slot < pages_.size(); ++slot) {
    const CPdfiumDictionary* dict = pages_[slot] ? pages_[slot]->GetPageDict() : nullptr;
    numbers[slot] = dict ? dict->GetObjNum() : 0;
  }
  return numbers;
}

void CEngineDocument::RemapPageCache(std::vector<uint32_t> numbers) {
  const uint32_t size = parser_->GetXRefSize();
  std::vector<std::shared_ptr<CEnginePage>> dropped;
  // The slot the page of dictionary `objNum` belongs in; -1 when it is gone.
  auto newSlot = [&](uint32_t objNum) -> int {
    if (objNum == 0 || objNum == 0xFFFFFFFFu || objNum >= size ||
        parser_->GetEntryType(objNum) == PdfiumXRefType::kFree) {
      return -1;
    }
    return document_->GetPageIndex(objNum);
  };
  numbers.resize(pages_.size(), 0);
  size_t position = 0;
  while (position < pages_.size()) {
    std::shared_ptr<CEnginePage>& page = pages_[position];
    if (!page) {
      ++position;
      continue;
    }
    const int target = page->IsDeleted() ? -1 : newSlot(numbers[position]);
    if (target < 0) {
      dropped.push_back(std::move(page));
      if (dropped.back()->IsDeleted()) {
        pages_.erase(pages_.begin() + static_cast<ptrdiff_t>(position));
        numbers.erase(numbers.begin() + static_cast<ptrdiff_t>(position));
      } else {
        ++position;
      }
      continue;
    }
    const size_t slot = static_cast<size_t>(target);
    if (slot == position) {
      ++position;
      continue;
    }
    if (slot >= pages_.size()) {
      pages_.resize(slot + 1);
      numbers.resize(slot + 1, 0);
    }
    // Two cached pages over one dictionary: the one already in place stays.
    const std::shared_ptr<CEnginePage>& occupant = pages_[slot];
    if (occupant && !occupant->IsDeleted() && newSlot(numbers[slot]) == target) {
      dropped.push_back(std::move(page));
      ++position;
      continue;
    }
    std::swap(pages_[position], pages_[slot]);
    std::swap(numbers[position], numbers[slot]);
  }
  pages_.resize(static_cast<size_t>(document_->GetPageCount()));
  // The re-parse may have released the dictionaries the pages held: each
  // page takes its dictionary again, and pages that left the document keep
  // none.
  for (size_t slot = 0; slot < pages_.size(); ++slot) {
    if (pages_[slot]) pages_[slot]->ReloadPlatformPage(document_, document_->GetPageDictionary(static_cast<int>(slot)));
  }
  for (const std::shared_ptr<CEnginePage>& page : dropped) page->Detach();
}

void CEngineDocument::AttachToDocument() {
  SetPrivateData(kEngineDocumentKey, std::make_unique<CEngineDocumentRecord>(this));
  documentRef_ = std::shared_ptr<CPdfiumDocument>(document_, [](CPdfiumDocument*) {});
}

void CEngineDocument::RebuildSecurityHandler() {
  const EngineModelWiring& wiring = GetEngineModelWiring();
  securityHandler_ = wiring.makeSecurityHandler ? wiring.makeSecurityHandler(document_) : nullptr;
  if (securityHandler_ && wiring.checkPassword) {
    const std::string_view password = parser_->GetPassword();
    wiring.checkPassword(securityHandler_.get(), password.data(), static_cast<int32_t>(password.size()));
  }
}

void CEngineDocument::ClearModifiedFlags() {
  if (!document_) return;
  std::vector<uint32_t> modified;
  document_->ForEachLoaded([&](uint32_t objNum, const CPdfiumObject* object) {
    if (objNum != 0xFFFFFFFFu && object && object->GetModified()) modified.push_back(objNum);
  });
  for (uint32_t objNum : modified) document_->GetIndirectObject(objNum)->SetModified(0);
}

// --- Access ---

CEngineDocument* CEngineDocument::FromPdfDocument(const CPdfiumDocument* document) {
  if (!document) return nullptr;
  auto* record = static_cast<IDocumentPrivateData*>(document->GetPrivateData(kEngineDocumentKey));
  auto* engine = dynamic_cast<CEngineDocumentRecord*>(record);
  return engine ? engine->document : nullptr;
}

bool CEngineDocument::SetPrivateData(uint32_t key, std::unique_ptr<IDocumentPrivateData> record) {
  if (!document_) return false;
  IDocumentPrivateData* raw = record.release();
  return document_->SetPrivateData(key, raw, raw ? &DestroyPrivateData : nullptr);
}

IDocumentPrivateData* CEngineDocument::GetPrivateData(uint32_t key) const {
  return document_ ? static_cast<IDocumentPrivateData*>(document_->GetPrivateData(key)) : nullptr;
}

int CEngineDocument::GetPageCount() const {
  int overridden = 0;
  if (ReturnFalse(this, &overridden)) return overridden;
  if (!document_) return 0;
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const auto& page) {
    return !page || !page->IsDeleted();
  }));
}

int CEngineDocument::GetPlatformPageCount() const { return document_ ? document_->GetPageCount() : 0; }

int CEngineDocument::PageIndexToSlot(int index) const {
  if (!document_ || document_->GetPageCount() == 0) return index;
  int live = -1;
  for (size_t slot = 0; slot < pages_.size(); ++slot) {
    if (pages_[slot] && pages_[slot]->IsDeleted()) continue;
    if (++live == index) return static_cast<int>(slot);
  }
  return static_cast<int>(pages_.size());
}

int CEngineDocument::GetPageIndex(const CEnginePage* page) const {
  if (!page || !document_ || page->IsDeleted()) return -1;
  int live = -1;
  for (const auto& entry : pages_) {
    if (entry && entry->IsDeleted()) continue;
    ++live;
    if (entry.get() == page) return live;
  }
  return -1;
}

std::shared_ptr<CEnginePage> CEngineDocument::FindCachedPage(int index) const {
  if (index < 0) return nullptr;
  const int slot = PageIndexToSlot(index);
  return slot >= 0 && static_cast<size_t>(slot) < pages_.size() ? pages_[static_cast<size_t>(slot)] : nullptr;
}

bool CEngineDocument::OtherPageHoldsAnnotationList(const CEnginePage* page) const {
  return std::any_of(pages_.begin(), pages_.end(), [page](const std::shared_ptr<CEnginePage>& entry) {
    return entry && entry.get() != page && !entry->IsDeleted() && entry->HoldsAnnotationList();
  });
}

std::shared_ptr<CEnginePage> CEngineDocument::GetPage(int index) {
  if (!document_ || index < 0 || index >= GetPageCount()) return nullptr;
  if (std::shared_ptr<CEnginePage> cached = FindCachedPage(index)) return cached;
  const int slot = PageIndexToSlot(index);
  if (slot < 0) return nullptr;
  std::shared_ptr<CEnginePage> page = MakePage(GetPageDictBySlot(this, slot));
  if (pages_.size() <= static_cast<size_t>(slot)) pages_.resize(static_cast<size_t>(slot) + 1);
  pages_[static_cast<size_t>(slot)] = page;
  DocumentNoOpHook(this);
  return page;
}

bool CEngineDocument::IsImageOnlyDocument(const std::function<bool(CPdfiumPageObject*)>& accept) {
  if (!document_) return false;
  const int examined = std::min(GetPageCount(), model_limits::kImageOnlySamplePages);
  if (examined < 1) return false;
  int imageOnly = 0;
  int empty = 0;
  for (int index = 0; index < examined; ++index) {
    std::shared_ptr<CEnginePage> page = GetPage(index);
    CPdfiumPage* platformPage = page ? page->GetPlatformPage() : nullptr;
    if (!platformPage) break;
    // A page parsed only for the test lets its objects go again.
    const bool parsedHere = !platformPage->IsParsed();
    if (parsedHere) page->ParseContent(false);
    bool allPass = true;
    for (PdfiumObjectPosition pos = platformPage->GetHeadPosition(); pos && allPass;
         pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      allPass = object && (object->IsImage() || (accept && accept(object)));
    }
    if (platformPage->IsEmpty()) ++empty;
    if (parsedHere) page->ClearCaches();
    if (!allPass) return false;
    ++imageOnly;
  }
  return imageOnly == examined && empty != examined;
}

namespace {

// One of the page data's snapshots as a map; empty without a document.
template <typename T>
std::map<const T*, long> CacheSnapshot(CPdfiumDocument* document,
                                       std::vector<std::pair<const T*, long>> (CPdfiumPageDataCache::*take)() const) {
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  if (!cache) return {};
  const std::vector<std::pair<const T*, long>> entries = (cache->*take)();
  return std::map<const T*, long>(entries.begin(), entries.end());
}

}  // namespace

std::map<const CPdfiumImage*, long> CEngineDocument::GetCachedImages() const {
  return CacheSnapshot(document_, &CPdfiumPageDataCache::GetImageSnapshot);
}

std::map<const CPdfiumFont*, long> CEngineDocument::GetCachedFonts() const {
  return CacheSnapshot(document_, &CPdfiumPageDataCache::GetFontSnapshot);
}

std::map<const CPdfiumColorSpace*, long> CEngineDocument::GetCachedColorSpaces() const {
  return CacheSnapshot(document_, &CPdfiumPageDataCache::GetColorSpaceSnapshot);
}

std::map<const CPdfiumPattern*, long> CEngineDocument::GetCachedPatterns() const {
  return CacheSnapshot(document_, &CPdfiumPageDataCache::GetPatternSnapshot);
}

bool CEngineDocument::RebuildPageList() { return document_ && document_->RebuildPageList(); }

std::unique_ptr<CPdfiumDictionary> CEngineDocument::GetNamedPages() const {
  if (!document_) return nullptr;
  auto named = std::make_unique<CPdfiumDictionary>();
  CPdfiumNameTree(document_, "Pages").ForEach([&](const CPdfiumWideString& name, CPdfiumObject* value) {
    const int index = value && value->GetObjNum() ? document_->GetPageIndex(value->GetObjNum()) : -1;
    if (index >= 0) named->SetNewFor<CPdfiumNumber>(name.ToUTF8().AsView(), static_cast<int32_t>(index));
    return true;
  });
  return named;
}

CFormModel* CEngineDocument::GetFormModel() {
  if (!document_) return nullptr;
  if (!formModel_) {
    if (auto make = GetEngineModelWiring().newFormModel) formModel_ = make(this, 0);
  }
  return formModel_;
}

CPortfolio* CEngineDocument::GetPortfolio() {
  if (!document_) return nullptr;
  if (!portfolio_) {
    if (auto make = GetEngineModelWiring().newPortfolio) portfolio_ = make(this, false);
  }
  return portfolio_;
}

CPortfolio* CEngineDocument::CreatePortfolio() {
  const auto make = GetEngineModelWiring().newPortfolio;
  if (!make) return nullptr;
  CreateNew();
  portfolio_ = make(this, true);
  return portfolio_;
}

CPdfResourceCache* CEngineDocument::GetResourceCache() {
  if (!document_) return nullptr;
  if (!resourceCache_) resourceCache_ = std::make_unique<CPdfResourceCache>(document_);
  return resourceCache_.get();
}

uint32_t CEngineDocument::GetUserPermissions() const { return parser_ ? parser_->GetPermissions() : 0xFFFFFFFFu; }

bool CEngineDocument::IsOwner() const { return parser_ ? parser_->IsOwner() : true; }

void CEngineDocument::SetPassword(const char* password) {
  if (parser_) parser_->SetPassword(password ? std::string_view(password) : std::string_view());
}

std::string_view CEngineDocument::GetPassword() const { return parser_ ? parser_->GetPassword() : std::string_view(); }
