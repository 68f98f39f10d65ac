/*
 * Adds and removes folders and files, keeping the PDF dictionaries, the name tree and the node
 * tree in step. AddFolder takes an id from the root's Free ranges and puts its dictionary at the
 * head of the Child chain; AddFile embeds the data and registers the key before it makes a node.
 * Both call MakeCollectionItem before InsertChildSorted, so the new node is not counted among its
 * siblings. RemoveChildAt drops keys and chain links while the nodes still exist, then destroys
 * them. A successful edit also stamps this folder's ModDate.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "pdf/model/pdf_name_tree.h"
#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_file.h"
#include "pdf/portfolio/portfolio_folder.h"
#include "pdf/portfolio/portfolio_schema.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Bytes from pairs of hexadecimal digits; other characters count as 0 and
// an odd last character is ignored.
CPdfiumByteString HexToBytes(const CPdfiumByteString& text) {
  std::string bytes;
  for (size_t i = 0; i + 1 < text.GetLength(); i += 2) {
    // The first digit is the high half: "4F" gives 4 * 16 + 15 = 79.
    bytes.push_back(static_cast<char>(HexValue(text[i]) << 4 | HexValue(text[i + 1])));
  }
  return CPdfiumByteString(bytes);
}

// Removes from the name tree the key of every file below `folder`, depth
// first in child order; the number of nodes below it.
int32_t ForgetFilesBelow(const CPortfolioFolder* folder, CPdfNameTree* tree) {
  // Counts folders as well as files: a folder holding one file and one empty subfolder gives 2.
  // Only keys are removed here; the nodes stay until the caller erases the child that owns them.
  int32_t count = 0;
  for (int32_t i = 0; i < folder->GetChildCount(); ++i) {
    const CPortfolioNode* child = folder->GetChild(i);
    ++count;
    if (child->GetKind() == kPortfolioNodeFile) {
      if (tree) tree->Remove(static_cast<const CPortfolioFile*>(child)->GetKey());
    } else {
      count += ForgetFilesBelow(static_cast<const CPortfolioFolder*>(child), tree);
    }
  }
  return count;
}

}  // namespace

int32_t CPortfolioFolder::AllocateFolderId() {
  // Free is kept at the root alone, so ids are handed out for the whole tree whichever folder
  // asks.
  CPdfiumDictionary* root = GetRoot()->GetDict();
  if (!root) return 0;
  CPdfiumArray* free = root->GetArrayFor("Free");
  if (!free) {
    auto ranges = std::make_unique<CPdfiumArray>();
    ranges->AppendNew<CPdfiumNumber>(2);
    ranges->AppendNew<CPdfiumNumber>(INT32_MAX);
    root->SetFor("Free", std::move(ranges));
    return 1;
  }
  // Ids come from the start of the last range; a range that is used up (or
  // holds no positive id) is dropped and the one before it is taken.
  while (free->GetCount() >= 2) {
    const size_t last = free->GetCount() - 1;
    const int32_t first = free->GetIntegerAt(last - 1);
    const int32_t end = free->GetIntegerAt(last);
    // Starting at 1 keeps 0 out, as 0 means failure here and is the root's own ID. A Free of [1
    // 2147483647] returns 1 and becomes [2 2147483647]; [5 5 9 9] returns 9, then 5, then 0.
    if (first >= 1 && first <= end) {
      if (first == end) {
        // The end is removed first, so that the start's index last - 1 still holds.
        free->RemoveAt(last);
        free->RemoveAt(last - 1);
      } else {
        free->SetAt(last - 1, std::make_unique<CPdfiumNumber>(first + 1));
      }
      return first;
    }
    free->RemoveAt(last);
    free->RemoveAt(last - 1);
  }
  return 0;
}

std::unique_ptr<CPdfiumDictionary> CPortfolioFolder::MakeCollectionItem(bool numberLoneChild) {
  const CPortfolioSchema* schema = GetPortfolio() ? GetPortfolio()->GetSchema() : nullptr;
  // The argument is a set of subtypes with one bit for each; here only the bit for number fields
  // is set.
  const std::vector<CPdfiumByteString> keys =
      schema ? schema->GetFieldKeysOfSubtypes(1u << kPortfolioFieldNumber) : std::vector<CPdfiumByteString>();
  if (keys.empty()) return nullptr;
  auto item = std::make_unique<CPdfiumDictionary>();
  std::vector<int32_t> largest;
  for (const CPdfiumByteString& key : keys) {
    // Starting from 0 means that children without a CI, and negative values, count as 0, so the
    // first item in an empty folder gets 1.
    int32_t max = 0;
    for (const auto& child : children_) {
      const CPdfiumDictionary* ci = child->GetDict() ? child->GetDict()->GetDictFor("CI") : nullptr;
      if (ci) max = std::max(max, ci->GetIntegerFor(key.AsView()));
    }
    largest.push_back(max);
    // Siblings with 4 and 7 give 8. At INT32_MAX the value stays as it is, since adding one would
    // overflow.
    item->SetNewFor<CPdfiumNumber>(key.AsView(), max < INT32_MAX ? max + 1 : max);
  }
  CPdfiumDictionary* lone = children_.size() == 1 ? children_[0]->GetDict() : nullptr;
  // A lone child without CI has no numbers, so largest holds 0 for each key: the child gets 0 and
  // the new item 1. The child's CI is an indirect object of its own, while the returned item is
  // still direct and belongs to the caller.
  if (numberLoneChild && lone && !lone->KeyExist("CI")) {
    CPdfiumDocument* pdf = GetPortfolio()->GetPdfDocument();
    if (auto* loneItem = pdf ? pdf->NewIndirect<CPdfiumDictionary>() : nullptr) {
      for (size_t i = 0; i < keys.size(); ++i) loneItem->SetNewFor<CPdfiumNumber>(keys[i].AsView(), largest[i]);
      lone->SetFor("CI", loneItem, pdf);
    }
  }
  return item;
}

CPortfolioFolder* CPortfolioFolder::AddFolder(const CPdfiumWideString& name, const CPdfiumWideString& description) {
  CPdfiumDocument* pdf = GetPortfolio() ? GetPortfolio()->GetPdfDocument() : nullptr;
  // The name is checked before an id is taken, so a refused folder uses up none of the Free
  // ranges.
  if (!pdf || !GetDict() || HasChildNamed(name)) return nullptr;
  const int32_t id = AllocateFolderId();
  if (id <= 0) return nullptr;
  const CPdfiumByteString now = FormatCurrentPdfDate();
  GetDict()->SetNewFor<CPdfiumString>("ModDate", now);
  auto* dict = pdf->NewIndirect<CPdfiumDictionary>();
  if (!dict) return nullptr;
  dict->SetFor("Parent", GetDict(), pdf);
  dict->SetNewFor<CPdfiumNumber>("ID", id);
  dict->SetFor("Name", CPdfiumString::FromUnicodeText(name.AsView()));
  dict->SetFor("Desc", CPdfiumString::FromUnicodeText(description.AsView()));
  dict->SetNewFor<CPdfiumName>("Type", "Folder");
  dict->SetNewFor<CPdfiumString>("ModDate", now);
  dict->SetNewFor<CPdfiumString>("CreationDate", now);

  // The head of this folder's chain: from the first folder child back
  // along the previous links.
  CPortfolioFolder* head = nullptr;
  for (const auto& child : children_) {
    if (child->GetKind() == kPortfolioNodeFolder) {
      head = static_cast<CPortfolioFolder*>(child.get());
      break;
    }
  }
  // The first folder in sort order need not be the first in the chain, hence the walk back. The
  // guard caps the steps at the number of children, so the walk ends even if the links form a
  // loop.
  for (size_t guard = 0; head && head->previous_ && guard < children_.size(); ++guard) head = head->previous_;

  auto node = std::make_unique<CPortfolioFolder>(GetPortfolio(), dict, this);
  CPortfolioFolder* raw = node.get();
  // The new dictionary takes over Child and points to the old head: adding D to the chain C, A
  // gives D, C, A. The dictionaries and the nodes' links must change together, because
  // RemoveChildAt rewrites the dictionaries from the nodes' links.
  GetDict()->SetFor("Child", dict, pdf);
  if (head) {
    dict->SetFor("Next", head->GetDict(), pdf);
    raw->next_ = head;
    head->previous_ = raw;
  }
  // This must come before the insertion below: with the new node already among the children, a
  // single existing sibling would no longer be the lone child and would stay without numbers.
  if (std::unique_ptr<CPdfiumDictionary> item = MakeCollectionItem(true)) {
    // The pointer is kept because the move gives the item away; it is used only if the document
    // accepted the object.
    CPdfiumDictionary* itemRaw = item.get();
    if (pdf->AddIndirectObject(std::move(item))) dict->SetFor("CI", itemRaw, pdf);
  }
  InsertChildSorted(std::move(node));
  return raw;
}

CPortfolioFile* CPortfolioFolder::AddFile(PdfiumFileReadPtr reader, const CPdfiumWideString& name,
                                          const CPdfiumWideString& description, const CPdfiumByteString& subtype,
                                          const CPdfiumByteString& checksum, time_t modified) {
  CPdfiumDocument* pdf = GetPortfolio() ? GetPortfolio()->GetPdfDocument() : nullptr;
  CPdfNameTree* tree = GetPortfolio() ? GetPortfolio()->GetEmbeddedFiles() : nullptr;
  if (!reader || !pdf || !tree || !GetDict() || HasChildNamed(name)) return nullptr;
  // The prefix ties the file to its folder: "a.pdf" in folder 3 is keyed "<3>a.pdf", the form
  // ParseFolderIdPrefix reads.
  CPdfiumWideString key = CPdfiumWideString::Format(L"<%d>", GetFolderId());
  key += name.AsView();
  // Read before the reader is moved into the stream; Params needs it further down.
  const int64_t size = reader->GetSize();
  const CPdfiumByteString now = FormatCurrentPdfDate();
  GetDict()->SetNewFor<CPdfiumString>("ModDate", now);

  auto* fileSpec = pdf->NewIndirect<CPdfiumDictionary>();
  if (!fileSpec) return nullptr;
  fileSpec->SetFor("F", CPdfiumString::FromUnicodeText(name.AsView()));
  fileSpec->SetFor("UF", CPdfiumString::FromUnicodeText(name.AsView()));
  fileSpec->SetFor("Desc", CPdfiumString::FromUnicodeText(description.AsView()));
  fileSpec->SetNewFor<CPdfiumName>("Type", "Filespec");

  auto streamDict = std::make_unique<CPdfiumDictionary>();
  streamDict->SetNewFor<CPdfiumName>("Type", "EmbeddedFile");
  streamDict->SetNewFor<CPdfiumName>("Subtype", subtype);
  auto* params = streamDict->SetNewFor<CPdfiumDictionary>("Params");
  params->SetNewFor<CPdfiumString>("CheckSum", HexToBytes(checksum), true);
  params->SetNewFor<CPdfiumString>("CreationDate", now);
  // CreationDate is the time of embedding, while ModDate is the time the caller gives for the
  // file.
  params->SetNewFor<CPdfiumString>("ModDate", FormatPdfDate(modified));
  // Kept within 0 to 2147483647: a negative size is stored as 0 and one of 3 GB as 2147483647.
  params->SetNewFor<CPdfiumNumber>("Size", static_cast<int32_t>(std::clamp<int64_t>(size, 0, INT32_MAX)));
  auto* stream = pdf->NewIndirect<CPdfiumStream>(std::move(streamDict));
  if (!stream) return nullptr;
  stream->SetDataFromReader(std::move(reader));
  fileSpec->SetNewFor<CPdfiumDictionary>("EF")->SetFor("F", stream, pdf);

  // A key the tree already holds (a file of no known folder) would hide
  // the new file: nothing is placed then.
  if (!tree->Insert(key, PdfObjectPtr(fileSpec))) return nullptr;
  // The node keeps the same key as the name tree, since RemoveChildAt uses it to take the entry
  // out again.
  auto node = std::make_unique<CPortfolioFile>(GetPortfolio(), fileSpec, key, this);
  CPortfolioFile* raw = node.get();
  if (std::unique_ptr<CPdfiumDictionary> item = MakeCollectionItem(true)) {
    CPdfiumDictionary* itemRaw = item.get();
    if (pdf->AddIndirectObject(std::move(item))) fileSpec->SetFor("CI", itemRaw, pdf);
  }
  InsertChildSorted(std::move(node));
  return raw;
}

int32_t CPortfolioFolder::RemoveChildAt(int32_t index) {
  if (index < 0 || index >= GetChildCount()) return 0;
  CPortfolioNode* child = children_[static_cast<size_t>(index)].get();
  CPdfNameTree* tree = GetPortfolio() ? GetPortfolio()->GetEmbeddedFiles() : nullptr;
  CPdfiumDocument* pdf = GetPortfolio() ? GetPortfolio()->GetPdfDocument() : nullptr;
  int32_t count = 1;
  if (child->GetKind() == kPortfolioNodeFile) {
    if (tree) tree->Remove(static_cast<CPortfolioFile*>(child)->GetKey());
  } else {
    auto* folder = static_cast<CPortfolioFolder*>(child);
    // Runs while the subtree is alive, because the keys are read from its file nodes. The result
    // is added to the 1 for the folder itself.
    count += ForgetFilesBelow(folder, tree);
    CPortfolioFolder* next = folder->next_;
    CPdfiumDictionary* nextDict = next ? next->GetDict() : nullptr;
    // Closes the gap in the chain. Removing B from A, B, C makes C the Next of A and A the
    // previous_ of C; removing the last folder drops the Next entry of the one before it.
    if (CPortfolioFolder* previous = folder->previous_) {
      if (previous->GetDict()) {
        if (nextDict) {
          previous->GetDict()->SetFor("Next", nextDict, pdf);
        } else {
          previous->GetDict()->RemoveFor("Next");
        }
      }
      previous->next_ = next;
      if (next) next->previous_ = previous;
    } else {
      // Without a previous folder this one is the head, so the parent's Child moves on to the next
      // folder, or goes away if there is none.
      if (GetDict()) {
        if (nextDict) {
          GetDict()->SetFor("Child", nextDict, pdf);
        } else {
          GetDict()->RemoveFor("Child");
        }
      }
      if (next) next->previous_ = nullptr;
    }
  }
  // Destroys the node and its subtree, so child must not be used after this line. The removed
  // folder's id is not put back into Free, so a later AddFolder takes another one.
  children_.erase(children_.begin() + index);
  if (GetDict()) GetDict()->SetNewFor<CPdfiumString>("ModDate", FormatCurrentPdfDate());
  return count;
}
