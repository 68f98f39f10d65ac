/*
 * Builds the tree of folder nodes from the Child/Next dictionary chains, then places, orders and
 * finds nodes in it. LoadTree brings in folders only; files follow through AddFileNode, with the
 * folder id that ParseFolderIdPrefix reads from a key. New children enter through
 * InsertChildSorted, which orders them by CompareNodes and so depends on the portfolio's schema.
 * The order of children_ is therefore separate from the chain order, which previous_ and next_
 * keep as plain pointers between siblings that the parent owns.
 */
#include "pdf/portfolio/portfolio_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <utility>

#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_file.h"
#include "pdf/portfolio/portfolio_limits.h"
#include "pdf/portfolio/portfolio_schema.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// A signed 32-bit integer read from the text's leading decimal number
// (saturating; 0 without one).
int32_t TextToInteger(const CPdfiumWideString& text) {
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  const long long value = std::wcstoll(start, &end, 10);
  if (end == start) return 0;
  // wcstoll stops at the limits of long long, so even longer numbers end at these bounds too. Text
  // after the digits is ignored: "12 kB" gives 12.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

double TextToDecimal(const CPdfiumWideString& text) {
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  const double value = std::wcstod(start, &end);
  return end == start ? 0.0 : value;
}

}  // namespace

uint32_t ParseFolderIdPrefix(const CPdfiumWideString& key) {
  const std::wstring_view text = key.AsView();
  if (text.size() < 2 || text[0] != L'<') return 0;
  uint64_t id = 0;
  // Reading stops at ">" or at the end of the text, so "<12>a" and "<12" both give 12.
  for (size_t i = 1; i < text.size() && text[i] != L'>'; ++i) {
    if (text[i] < L'0' || text[i] > L'9') return 0;
    id = id * 10 + static_cast<uint64_t>(text[i] - L'0');
    // Checked after each digit, so id is at most 4294967295 before the next step and the 64-bit
    // product cannot overflow. "<4294967296>" gives 0, which is also the ID CreateRootFolder
    // writes for the root.
    if (id > UINT32_MAX) return 0;
  }
  return static_cast<uint32_t>(id);
}

// A strict "less": equal values give false in both directions. Without a schema the order is -1
// and the texts are compared.
bool CompareNodes(const CPortfolioNode* a, const CPortfolioNode* b) {
  if (!a || !b) return false;
  const CPortfolioSchema* schema = a->GetPortfolio() ? a->GetPortfolio()->GetSchema() : nullptr;
  const int32_t order = schema ? schema->GetSortField() : -1;
  const CPdfiumWideString ta = a->GetFieldText(order);
  const CPdfiumWideString tb = b->GetFieldText(order);
  // The type decides how the same texts sort: "9" comes before "10" as integers, but "10" before
  // "9" as text.
  switch (schema ? schema->GetFieldType(order) : kPortfolioValueNone) {
    case kPortfolioValueDecimal:
      return TextToDecimal(ta) < TextToDecimal(tb);
    case kPortfolioValueInteger:
      return TextToInteger(ta) < TextToInteger(tb);
    default:
      return ta.AsView() < tb.AsView();
  }
}

// Popping from the back fixes the order of destruction, which the vector's own destructor does not
// promise.
CPortfolioFolder::~CPortfolioFolder() {
  while (!children_.empty()) children_.pop_back();
}

std::unique_ptr<CPortfolioFolder> CPortfolioFolder::LoadTree(CPortfolio* portfolio, CPdfiumDictionary* dict) {
  auto root = std::make_unique<CPortfolioFolder>(portfolio, dict, nullptr);
  root->LoadChildren();
  return root;
}

void CPortfolioFolder::LoadChildren() {
  // Folders whose Child chain is still to load, with their depth. Every
  // folder dictionary is followed once, the root's included.
  std::vector<std::pair<CPortfolioFolder*, int>> pending{{this, 0}};
  // Holding the root's dictionary from the start ends a chain that leads back to it.
  std::set<const CPdfiumDictionary*> visited{GetDict()};
  size_t folders = 0;
  while (!pending.empty()) {
    // Copied, not referenced: the pop and the later emplace_back would leave a reference into
    // pending dangling.
    auto [folder, depth] = pending.back();
    pending.pop_back();
    // The root has depth 0. A folder at the limit stays in the tree, but its Child chain is not
    // followed.
    if (depth >= portfolio_limits::kMaxFolderDepth || !folder->GetDict()) continue;
    CPortfolioFolder* previous = nullptr;
    for (CPdfiumDictionary* link = folder->GetDict()->GetDictFor("Child");
         link && folders < portfolio_limits::kMaxFolders && visited.insert(link).second;
         link = link->GetDictFor("Next")) {
      auto child = std::make_unique<CPortfolioFolder>(GetPortfolio(), link, folder);
      CPortfolioFolder* raw = child.get();
      // The links follow the chain while the insertion below sorts: a chain C, A, B sorted by name
      // gives the children A, B, C, yet C's next_ is A.
      raw->previous_ = previous;
      if (previous) previous->next_ = raw;
      previous = raw;
      ++folders;
      folder->InsertChildSorted(std::move(child));
      // The node's address stays valid after the move, since the vector moves the owning pointers
      // and not the nodes.
      pending.emplace_back(raw, depth + 1);
    }
  }
}

CPdfiumWideString CPortfolioFolder::GetName() const {
  return GetDict() ? GetDict()->GetUnicodeTextFor("Name") : CPdfiumWideString();
}

CPdfiumByteString CPortfolioFolder::GetCreationDate() const {
  return GetDict() ? GetDict()->GetStringFor("CreationDate") : CPdfiumByteString();
}

CPdfiumByteString CPortfolioFolder::GetModDate() const {
  return GetDict() ? GetDict()->GetStringFor("ModDate") : CPdfiumByteString();
}

CPortfolioNode* CPortfolioFolder::GetFirstChild() const { return children_.empty() ? nullptr : children_[0].get(); }

int32_t CPortfolioFolder::GetFolderId() const { return GetDict() ? GetDict()->GetIntegerFor("ID") : 0; }

CPortfolioNode* CPortfolioFolder::GetChild(int32_t index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

CPortfolioFolder* CPortfolioFolder::GetRoot() {
  CPortfolioFolder* folder = this;
  while (folder->GetParent()) folder = folder->GetParent();
  return folder;
}

// Walks the path part by part. "/A/x.pdf" starts at the root, finds folder A, then looks for
// "x.pdf" among A's children. Names must match exactly, and the first match in child order wins.
CPortfolioNode* CPortfolioFolder::FindNodeByPath(const CPdfiumWideString& path) {
  std::wstring_view rest = path.AsView();
  CPortfolioFolder* folder = this;
  if (!rest.empty() && rest[0] == L'/') {
    folder = GetRoot();
    rest.remove_prefix(1);
  } else if (rest.empty()) {
    return this;
  }
  while (true) {
    const size_t slash = rest.find(L'/');
    const std::wstring_view part = rest.substr(0, slash);
    CPortfolioNode* found = nullptr;
    for (const auto& child : folder->children_) {
      // A part followed by "/" matches folders only, so a file of the same name is passed over and
      // the cast below is valid. The last part matches either kind.
      if ((slash == std::wstring_view::npos || child->GetKind() == kPortfolioNodeFolder) &&
          child->GetName().AsView() == part) {
        found = child.get();
        break;
      }
    }
    if (!found || slash == std::wstring_view::npos) return found;
    folder = static_cast<CPortfolioFolder*>(found);
    rest.remove_prefix(slash + 1);
    if (rest.empty()) return folder;
  }
}

CPortfolioFile* CPortfolioFolder::FindFileByKey(const CPdfiumWideString& key) const {
  for (const auto& child : children_) {
    if (child->GetKind() == kPortfolioNodeFile) {
      auto* file = static_cast<CPortfolioFile*>(child.get());
      if (file->GetKey() == key) return file;
    } else if (CPortfolioFile* found = static_cast<const CPortfolioFolder*>(child.get())->FindFileByKey(key)) {
      return found;
    }
  }
  return nullptr;
}

bool CPortfolioFolder::AddFileNode(CPdfiumDictionary* fileSpec, const CPdfiumWideString& key, uint32_t folderId) {
  if (!fileSpec) return false;
  // Compared as unsigned, so a stored ID of -1 matches 4294967295. The folder checks itself before
  // its subfolders, and the search ends at the first success, so a file is placed once even if two
  // folders share an id.
  if (static_cast<uint32_t>(GetFolderId()) != folderId) {
    for (const auto& child : children_) {
      if (child->GetKind() == kPortfolioNodeFolder &&
          static_cast<CPortfolioFolder*>(child.get())->AddFileNode(fileSpec, key, folderId)) {
        return true;
      }
    }
    return false;
  }
  InsertChildSorted(std::make_unique<CPortfolioFile>(GetPortfolio(), fileSpec, key, this));
  return true;
}

// A new node goes before existing ones that compare equal: 3 added to 1, 3, 3 lands at index 1.
// The place is decided once, from the values at this moment, so whatever the sort column reads
// must be set before the call.
void CPortfolioFolder::InsertChildSorted(std::unique_ptr<CPortfolioNode> node) {
  if (!node) return;
  auto at = children_.begin();
  while (at != children_.end() && CompareNodes(at->get(), node.get())) ++at;
  children_.insert(at, std::move(node));
}

// Files and folders share one set of names, so a folder cannot take the name of a file beside it.
bool CPortfolioFolder::HasChildNamed(const CPdfiumWideString& name) const {
  for (const auto& child : children_) {
    if (child->GetName() == name) return true;
  }
  return false;
}
