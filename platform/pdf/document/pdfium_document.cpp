#include "platform/pdf/document/pdfium_document.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <span>
#include <unordered_set>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_page_data.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary_scan.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

std::unique_ptr<CPdfiumParsedDocument> MakeDocument(CPdfiumParser* parser) {
  return std::make_unique<CPdfiumDocument>(parser);
}

// Parsers make full documents wherever this library is linked in.
[[maybe_unused]] const bool g_makerInstalled = (CPdfiumParser::SetDocumentMaker(&MakeDocument), true);

// A leaf of the page tree: Type Page, or a node without Kids that does not
// call itself Pages.
bool IsPageNode(const CPdfiumDictionary& node) {
  const CPdfiumByteString type = node.GetNameFor("Type");
  if (type == "Page") return true;
  return type != "Pages" && !node.GetArrayFor("Kids");
}

void AddToCount(CPdfiumDictionary* node, int delta) {
  // 64-bit, so that a Count near the integer limit cannot overflow.
  const int64_t count = std::clamp<int64_t>(int64_t{node->GetIntegerFor("Count")} + delta, 0, INT32_MAX);
  node->SetNewFor<CPdfiumNumber>("Count", static_cast<int32_t>(count));
}

}  // namespace

CPdfiumDocument::CPdfiumDocument(CPdfiumParser* parser) : CPdfiumParsedDocument(parser) {}

CPdfiumDocument::~CPdfiumDocument() {
  pageData_.reset();
  for (auto& [key, entry] : privateData_) {
    if (entry.destructor) entry.destructor(entry.record);
  }
}

CPdfiumDocument* CPdfiumDocument::FromParser(CPdfiumParser* parser) {
  return parser ? dynamic_cast<CPdfiumDocument*>(parser->GetDocument()) : nullptr;
}

bool CPdfiumDocument::LoadDoc() {
  // A load follows a parse, which may give objects other bytes.
  scannedPages_.clear();
  RefreshRootObjNum();
  if (!GetRoot()) return false;
  // A copy of a seeded file takes the page list the first load walked.
  const CPdfiumOpenSeed* seed = GetParser() ? GetParser()->GetSeed() : nullptr;
  if (seed && !seed->GetPageNumbers().empty()) {
    pages_.clear();
    for (uint32_t objNum : seed->GetPageNumbers()) pages_.push_back({objNum, nullptr});
    walkCut_ = false;
    pagesFromFile_ = true;
    IndexPages();
    return true;
  }
  return RebuildPageList() && (!pages_.empty() || HasEmptyPageTree());
}

bool CPdfiumDocument::HasEmptyPageTree() {
  if (!pages_.empty() || walkCut_) return false;
  const CPdfiumDictionary* root = GetRoot();
  const CPdfiumDictionary* top = GetPagesNode();
  if (!root || root->GetNameFor("Type") != "Catalog" || !top || top->GetNameFor("Type") != "Pages") return false;
  const CPdfiumArray* kids = top->GetArrayFor("Kids");
  return kids && kids->GetCount() == 0;
}

bool CPdfiumDocument::GetWalkedPageNumbers(std::vector<uint32_t>* numbers) const {
  numbers->clear();
  if (!pagesFromFile_) return false;
  numbers->reserve(pages_.size());
  for (const PageEntry& entry : pages_) {
    if (entry.objNum == 0 || entry.direct) {
      numbers->clear();
      return false;
    }
    numbers->push_back(entry.objNum);
  }
  return !numbers->empty();
}

void CPdfiumDocument::CreateNewDoc() {
  auto* root = NewIndirect<CPdfiumDictionary>();
  auto* pages = NewIndirect<CPdfiumDictionary>();
  if (!root || !pages) return;
  root->SetNewFor<CPdfiumName>("Type", "Catalog");
  root->SetFor("Pages", pages, this);
  pages->SetNewFor<CPdfiumName>("Type", "Pages");
  pages->SetNewFor<CPdfiumArray>("Kids");
  pages->SetNewFor<CPdfiumNumber>("Count", int32_t{0});
  SetRootObjNum(root->GetObjNum());
  pages_.clear();
  pagesFromFile_ = false;
  IndexPages();
}

CPdfiumDictionary* CPdfiumDocument::GetTrailer() const { return GetParser() ? GetParser()->GetTrailer() : nullptr; }

CPdfiumDictionary* CPdfiumDocument::GetInfo() const {
  if (const CPdfiumDictionary* trailer = GetTrailer()) return trailer->GetDictFor("Info");
  CPdfiumObject* info = infoObjNum_ ? GetIndirectObject(infoObjNum_) : nullptr;
  return info ? info->AsDictionary() : nullptr;
}

bool CPdfiumDocument::GetFileIdentifiers(CPdfiumByteString* first, CPdfiumByteString* second) const {
  *first = CPdfiumByteString();
  *second = CPdfiumByteString();
  const CPdfiumDictionary* trailer = GetTrailer();
  const CPdfiumArray* id = trailer ? trailer->GetArrayFor("ID") : nullptr;
  if (!id || id->GetCount() < 1) return false;
  const CPdfiumObject* a = id->GetDirectObjectAt(0);
  const CPdfiumObject* b = id->GetDirectObjectAt(1);
  if (!a || !a->IsString() || (b && !b->IsString())) return false;
  *first = a->GetString();
  if (b) *second = b->GetString();
  return true;
}

int CPdfiumDocument::GetFileVersion() const { return GetParser() ? GetParser()->GetFileVersion() : 0; }

uint32_t CPdfiumDocument::GetUserPermissions() const {
  return GetParser() ? GetParser()->GetPermissions() : 0xFFFFFFFFu;
}

CPdfiumDictionary* CPdfiumDocument::GetPagesNode() {
  CPdfiumDictionary* root = GetRoot();
  return root ? root->GetDictFor("Pages") : nullptr;
}

template <typename F>
bool CPdfiumDocument::WalkPages(F&& leaf) {
  CPdfiumDictionary* top = GetPagesNode();
  if (!top) return false;
  std::set<const CPdfiumDictionary*> visited{top};
  // Pages met without being read, by number, for the same loop check.
  std::unordered_set<uint32_t> unreadPages;
  // Each step is a node and the next kid to visit.
  std::vector<PathStep> path{{top, 0}};
  if (IsPageNode(*top)) {
    // A catalog whose Pages is a single page.
    path.clear();
    leaf(top, top->GetObjNum(), path);
    return true;
  }
  while (!path.empty()) {
    PathStep& step = path.back();
    const CPdfiumArray* kids = step.node->GetArrayFor("Kids");
    // A lone dictionary in place of the Kids array is the node's one kid.
    CPdfiumDictionary* lone = kids ? nullptr : step.node->GetDictFor("Kids");
    const size_t count = kids ? kids->GetCount() : (lone ? 1 : 0);
    if (step.kid >= count) {
      path.pop_back();
      if (!path.empty()) ++path.back().kid;
      continue;
    }
    const CPdfiumObject* stored = kids ? kids->GetObjectAt(step.kid) : step.node->GetObjectFor("Kids");
    // A page not read yet stays unread: the scan of its bytes tells it is a
    // page, and it is parsed when the page is first asked for.
    const CPdfiumReference* reference = kids && stored ? stored->AsReference() : nullptr;
    if (reference && reference->GetObjList() == this && IsUnreadPage(reference->GetRefObjNum())) {
      if (!unreadPages.insert(reference->GetRefObjNum()).second) {
        // The page listed again is read now, for its copy.
        CPdfiumObject* object = GetOrParseIndirectObject(reference->GetRefObjNum());
        CPdfiumDictionary* page = object ? object->AsDictionary() : nullptr;
        CPdfiumDictionary* copy = page ? RepeatPage(*page, step.node, step.kid) : nullptr;
        if (!copy) {
          walkCut_ = true;
        } else if (!leaf(copy, copy->GetObjNum(), path)) {
          return true;
        }
      } else if (!leaf(nullptr, reference->GetRefObjNum(), path)) {
        return true;
      }
      ++step.kid;
      continue;
    }
    CPdfiumDictionary* kid = kids ? kids->GetDictAt(step.kid) : lone;
    if (!kid) kid = StandInForUnreadablePage(stored, step.node);
    if (!kid) {
      ++step.kid;
      continue;
    }
    if (!visited.insert(kid).second) {
      // A page listed again is counted again, as other readers count it,
      // through a copy of its own; a node met again is a loop.
      CPdfiumDictionary* copy =
          stored && stored->IsReference() && IsPageNode(*kid) ? RepeatPage(*kid, step.node, step.kid) : nullptr;
      if (copy && !leaf(copy, copy->GetObjNum(), path)) return true;
      if (!copy) walkCut_ = true;
      ++step.kid;
      continue;
    }
    if (IsPageNode(*kid)) {
      const uint32_t objNum = stored && stored->IsReference() ? kid->GetObjNum() : 0;
      if (!leaf(kid, objNum, path)) return true;
      ++step.kid;
      continue;
    }
    if (static_cast<int>(path.size()) >= pdfium_limits::kMaxPageTreeDepth) {
      walkCut_ = true;
      ++step.kid;
      continue;
    }
    path.push_back({kid, 0});
  }
  return true;
}

CPdfiumDictionary* CPdfiumDocument::RepeatPage(const CPdfiumDictionary& page, CPdfiumDictionary* parent,
                                               size_t index) {
  CPdfiumArray* kids = parent->GetArrayFor("Kids");
  if (!kids || index >= kids->GetCount()) return nullptr;
  std::unique_ptr<CPdfiumObject> clone = page.Clone();
  CPdfiumDictionary* copy = clone ? clone->AsDictionary() : nullptr;
  if (!copy) return nullptr;
  if (parent->GetObjNum()) copy->SetFor("Parent", parent, this);
  if (AddIndirectObject(std::move(clone)) == 0) return nullptr;
  kids->SetAt(index, copy, this);
  ++repeatedPages_;
  pagesFromFile_ = false;
  return copy;
}

bool CPdfiumDocument::ScanSaysPage(std::span<const uint8_t> bytes) {
  CPdfiumDictionaryScan scan;
  if (bytes.empty() || !scan.Scan(bytes)) return false;
  const std::string& type = scan.GetType();
  return type == "Page" || (type != "Pages" && scan.GetKids() == CPdfiumDictionaryScan::Kids::kAbsent);
}

bool CPdfiumDocument::IsUnreadPage(uint32_t objNum, Scanned scanned) {
  CPdfiumParser* parser = GetParser();
  if (!parser || GetLoader() != parser || objNum == 0 || GetIndirectObject(objNum)) return false;
  if (scannedPages_.count(objNum)) return true;
  const bool page = scanned == Scanned::kNotYet ? ScanSaysPage(parser->GetCompressedObjectData(objNum))
                                                : scanned == Scanned::kPage;
  if (!page) return false;
  scannedPages_.insert(objNum);
  return true;
}

void CPdfiumDocument::DecodePageTreeAhead() {
  CPdfiumParser* parser = GetParser();
  if (!parser || GetLoader() != parser || parser->GetDecodeThreads() < 2) return;
  CPdfiumDictionary* top = GetPagesNode();
  if (!top || IsPageNode(*top)) return;
  // One level of the tree at a time: the object streams that hold the
  // level's kids are decoded side by side, and the kids that are not pages
  // are the next level. The walk then finds every kid decoded.
  std::set<const CPdfiumDictionary*> seen{top};
  std::vector<CPdfiumDictionary*> level{top};
  for (int depth = 0; depth < pdfium_limits::kMaxPageTreeDepth && !level.empty(); ++depth) {
    std::vector<uint32_t> kids;
    for (const CPdfiumDictionary* node : level) {
      const CPdfiumArray* array = node->GetArrayFor("Kids");
      for (size_t i = 0; array && i < array->GetCount(); ++i) {
        const CPdfiumObject* stored = array->GetObjectAt(i);
        const CPdfiumReference* reference = stored ? stored->AsReference() : nullptr;
        if (reference && reference->GetObjList() == this) kids.push_back(reference->GetRefObjNum());
      }
    }
    std::vector<CPdfiumDictionary*> next;
    // What the scans of kids' bytes said, made on the decode threads as
    // each stream is decoded.
    std::vector<Scanned> scanned(kids.size(), Scanned::kNotYet);
    for (size_t at = 0; at < kids.size();) {
      const std::span<const uint32_t> rest(kids.data() + at, kids.size() - at);
      auto scan = [&scanned, from = at](size_t index, std::span<const uint8_t> bytes) {
        scanned[from + index] = ScanSaysPage(bytes) ? Scanned::kPage : Scanned::kNotPage;
      };
      const size_t end = at + std::max<size_t>(parser->DecodeObjectStreamsAhead(rest, scan), 1);
      for (; at < end; ++at) {
        if (IsUnreadPage(kids[at], scanned[at])) continue;
        CPdfiumObject* object = GetOrParseIndirectObject(kids[at]);
        CPdfiumDictionary* kid = object ? object->AsDictionary() : nullptr;
        if (kid && !IsPageNode(*kid) && seen.insert(kid).second) next.push_back(kid);
      }
    }
    level = std::move(next);
  }
}

bool CPdfiumDocument::RebuildPageList() {
  pages_.clear();
  walkCut_ = false;
  pagesFromScan_ = false;
  pagesFromFile_ = true;
  DecodePageTreeAhead();
  bool found = WalkPages([this](CPdfiumDictionary* page, uint32_t objNum, const std::vector<PathStep>&) {
    pages_.push_back({objNum, objNum ? nullptr : page});
    return true;
  });
  // A catalog whose tree leads to no page at all (its Kids or Pages entry
  // damaged, or nothing but a loop or a chain past the depth limit): the
  // file's page objects, in number order, as other readers find them. A
  // tree that gave pages keeps what lies beyond a cut out, and a Root
  // that is no catalog is no tree to repair.
  const CPdfiumDictionary* root = GetRoot();
  if (pages_.empty() && root && (GetPagesNode() || root->GetNameFor("Type") == "Catalog")) {
    pagesFromScan_ = ScanForPages();
    found = pagesFromScan_ || found;
  }
  IndexPages();
  return found;
}

namespace {

// Sets each Pages node's Count, from `top` down, to the pages below it (a
// page counts 1). A node met again (a loop, or a node listed twice) or
// past the depth limit holds no page of the list, as the walk counts
// them, and its Kids entry is taken out. The walk keeps its own stack, as
// trees may be as deep as the limit. True when something was written.
bool SetCountsBelow(CPdfiumDictionary* top) {
  if (IsPageNode(*top)) return false;
  struct Step {
    CPdfiumDictionary* node;
    size_t kid;
    int64_t count;
  };
  std::set<const CPdfiumDictionary*> visited{top};
  std::vector<Step> path{{top, 0, 0}};
  bool changed = false;
  while (!path.empty()) {
    Step& step = path.back();
    CPdfiumArray* kids = step.node->GetArrayFor("Kids");
    CPdfiumDictionary* lone = kids ? nullptr : step.node->GetDictFor("Kids");
    const size_t total = kids ? kids->GetCount() : (lone ? 1 : 0);
    if (step.kid >= total) {
      const int32_t written = static_cast<int32_t>(std::min<int64_t>(step.count, INT32_MAX));
      const CPdfiumObject* stored = step.node->GetDirectObjectFor("Count");
      const CPdfiumNumber* number = stored ? stored->AsNumber() : nullptr;
      if (!number || !number->IsInteger() || number->GetInteger() != written) {
        step.node->SetNewFor<CPdfiumNumber>("Count", written);
        changed = true;
      }
      const int64_t below = step.count;
      path.pop_back();
      if (!path.empty()) {
        path.back().count += below;
        ++path.back().kid;
      }
      continue;
    }
    CPdfiumDictionary* kid = kids ? kids->GetDictAt(step.kid) : lone;
    if (!kid) {
      ++step.kid;
      continue;
    }
    if (IsPageNode(*kid)) {
      ++step.count;
      ++step.kid;
      continue;
    }
    if (visited.count(kid) != 0 || static_cast<int>(path.size()) >= pdfium_limits::kMaxPageTreeDepth) {
      if (kids) {
        kids->RemoveAt(step.kid);
      } else {
        step.node->RemoveFor("Kids");
      }
      changed = true;
      continue;
    }
    visited.insert(kid);
    path.push_back({kid, 0, 0});
  }
  return changed;
}

}  // namespace

bool CPdfiumDocument::RepairPageTreeForSave() {
  CPdfiumDictionary* root = GetRoot();
  if (!root || pages_.empty()) return false;
  if (pagesFromScan_) {
    // The tree leads to no listed page: a new node lists them, in the
    // order the scan found them, each page its child.
    auto* node = NewIndirect<CPdfiumDictionary>();
    if (!node) return false;
    node->SetNewFor<CPdfiumName>("Type", "Pages");
    auto* kids = node->SetNewFor<CPdfiumArray>("Kids");
    int32_t count = 0;
    for (int i = 0; i < GetPageCount(); ++i) {
      CPdfiumDictionary* page = GetPageDictionary(i);
      if (!page || !page->GetObjNum()) continue;
      kids->AppendNew<CPdfiumReference>(this, page->GetObjNum());
      page->SetFor("Parent", node, this);
      ++count;
    }
    node->SetNewFor<CPdfiumNumber>("Count", count);
    root->SetFor("Pages", node, this);
    pagesFromScan_ = false;
    return true;
  }
  CPdfiumDictionary* top = GetPagesNode();
  return top && SetCountsBelow(top);
}

CPdfiumDictionary* CPdfiumDocument::StandInForUnreadablePage(const CPdfiumObject* stored, CPdfiumDictionary* parent) {
  // Only a reference within the numbers the file's table spans, whose
  // object cannot be read (damaged or lost): the page is kept, empty, with
  // what it inherits, as other readers count it.
  const CPdfiumParser* parser = GetParser();
  const CPdfiumReference* reference = stored ? stored->AsReference() : nullptr;
  if (!parser || !reference) return nullptr;
  const uint32_t objNum = reference->GetRefObjNum();
  if (objNum == 0 || objNum >= parser->GetXRefSize()) return nullptr;
  if (GetOrParseIndirectObject(objNum)) return nullptr;
  auto* page = new CPdfiumDictionary();
  page->SetNewFor<CPdfiumName>("Type", "Page");
  if (parent && parent->GetObjNum()) page->SetFor("Parent", parent, this);
  if (!InsertIndirectObject(objNum, page)) {
    delete page;
    return nullptr;
  }
  pagesFromFile_ = false;
  return page;
}

bool CPdfiumDocument::ScanForPages() {
  CPdfiumParser* parser = GetParser();
  if (!parser) return false;
  std::vector<uint32_t> numbers;
  parser->GetCrossRef().ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (entry.IsInUse() && entry.type != PdfiumXRefType::kObjectStream) numbers.push_back(objNum);
  });
  for (uint32_t objNum : numbers) {
    if (GetIndirectType(objNum) != static_cast<uint32_t>(PdfiumObjectKind::kDictionary)) continue;
    CPdfiumObject* object = GetOrParseIndirectObject(objNum);
    const CPdfiumDictionary* dict = object ? object->AsDictionary() : nullptr;
    if (dict && dict->GetNameFor("Type") == "Page") pages_.push_back({objNum, nullptr});
  }
  return !pages_.empty();
}

void CPdfiumDocument::ClearPageList() {
  scannedPages_.clear();
  pagesFromFile_ = false;
  pages_.clear();
  pageIndex_.clear();
}

void CPdfiumDocument::IndexPages() {
  pageIndex_.clear();
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i].objNum) pageIndex_.emplace(pages_[i].objNum, static_cast<int>(i));
  }
}

CPdfiumDictionary* CPdfiumDocument::GetPageDictionary(int index) {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  const PageEntry& entry = pages_[static_cast<size_t>(index)];
  if (entry.direct) return entry.direct;
  CPdfiumObject* page = GetOrParseIndirectObject(entry.objNum);
  return page ? page->AsDictionary() : nullptr;
}

int CPdfiumDocument::GetPageIndex(uint32_t objNum) const {
  auto it = pageIndex_.find(objNum);
  return it == pageIndex_.end() ? -1 : it->second;
}

bool CPdfiumDocument::FindPagePath(int index, std::vector<PathStep>* path) {
  int seen = 0;
  bool found = false;
  WalkPages([&](CPdfiumDictionary*, uint32_t, const std::vector<PathStep>& steps) {
    if (seen++ != index) return true;
    *path = steps;
    found = true;
    return false;
  });
  return found && !path->empty();
}

CPdfiumDictionary* CPdfiumDocument::CreateNewPage(int index) {
  if (index < 0) return nullptr;
  CPdfiumDictionary* top = GetPagesNode();
  if (!top || IsPageNode(*top)) return nullptr;
  index = std::min(index, GetPageCount());
  std::vector<PathStep> path;
  size_t position = 0;
  if (GetPageCount() == 0) {
    if (!top->GetArrayFor("Kids")) top->SetNewFor<CPdfiumArray>("Kids");
    path.push_back({top, top->GetArrayFor("Kids")->GetCount()});
    position = path.back().kid;
  } else if (index < GetPageCount()) {
    if (!FindPagePath(index, &path)) return nullptr;
    position = path.back().kid;
  } else {
    if (!FindPagePath(index - 1, &path)) return nullptr;
    position = path.back().kid + 1;
  }
  CPdfiumDictionary* parent = path.back().node;
  auto* page = NewIndirect<CPdfiumDictionary>();
  if (!page) return nullptr;
  page->SetNewFor<CPdfiumName>("Type", "Page");
  if (parent->GetObjNum()) page->SetFor("Parent", parent, this);
  parent->GetArrayFor("Kids")->InsertAt(position, page, this);
  for (const PathStep& step : path) AddToCount(step.node, 1);
  pages_.insert(pages_.begin() + index, PageEntry{page->GetObjNum(), nullptr});
  pagesFromFile_ = false;
  IndexPages();
  return page;
}

bool CPdfiumDocument::DeletePage(int index) {
  if (index < 0 || index >= GetPageCount()) return false;
  std::vector<PathStep> path;
  if (!FindPagePath(index, &path)) return false;
  CPdfiumArray* kids = path.back().node->GetArrayFor("Kids");
  if (!kids || !kids->RemoveAt(path.back().kid)) return false;
  for (const PathStep& step : path) AddToCount(step.node, -1);
  pages_.erase(pages_.begin() + index);
  pagesFromFile_ = false;
  IndexPages();
  return true;
}

bool CPdfiumDocument::SetPrivateData(uint32_t key, void* record, PdfiumPrivateDataDestructor destructor) {
  auto it = privateData_.find(key);
  const bool existed = it != privateData_.end();
  if (existed) {
    PrivateRecord old = it->second;
    privateData_.erase(it);
    if (old.destructor && old.record != record) old.destructor(old.record);
  }
  if (record) privateData_[key] = PrivateRecord{record, destructor};
  return existed;
}

void* CPdfiumDocument::GetPrivateData(uint32_t key) const {
  auto it = privateData_.find(key);
  return it == privateData_.end() ? nullptr : it->second.record;
}

CPdfiumPageData* CPdfiumDocument::GetPageData() {
  if (!pageData_) pageData_ = std::make_unique<CPdfiumPageData>(this);
  return pageData_.get();
}

void CPdfiumDocument::SetPageData(std::unique_ptr<CPdfiumPageData> pageData) { pageData_ = std::move(pageData); }
