// CPdfCombiner: Begin, the append sequence with its page selection, and
// Finish.

#include "pdf/writer/combine/pdf_combiner.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <unordered_set>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/combine/form_field_pruner.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// Page tree nodes deeper than this are taken as absent.
constexpr int kMaxPageTreeDepth = 256;

// The map and the caller hold handles to one dictionary, so keys set later through the answer show
// up in the held object. An existing entry would not be replaced, which is why Begin empties the
// table first.
CWriterObject NewDictionaryIn(std::map<int32_t, CWriterObject>& pending, int32_t number) {
  CWriterObject object = MakeDictionaryChecked();
  pending.emplace(number, object);
  return object;
}

void SetName(const CWriterObject& dictionary, const char* key, const char* name) {
  SetItemChecked(dictionary, key, CWriterObject::NewName(name));
}

// A value that is absent or not a number counts as 0.
int32_t IntegerOf(const CWriterObject& value) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  return resolved && resolved->IsNumber() ? resolved->GetInteger() : 0;
}

// A node with Kids is taken as an inner node even when its Type does not say so.
bool IsPageNode(const CWriterObject& node) {
  return std::string_view(node.GetDictElement("Type").GetNameText()) == "Pages" ||
         node.GetDictElement("Kids").GetResolvedObject() != nullptr;
}

// Rewrites the copies of the page tree below `node` so that the excluded
// pages are gone; answers the number of pages left below it. Nodes seen
// before (a loop) and nodes past the depth limit count as empty.
int32_t PrunePageNode(CSourceCopies& copies, uint32_t number, const std::set<int32_t>& excluded,
                      std::unordered_set<uint32_t>& visited, int depth) {
  // The number is recorded before the descent, so a kid pointing back to an ancestor answers 0 and
  // its entry is removed.
  if (depth > kMaxPageTreeDepth || !visited.insert(number).second) return 0;
  const CWriterObject node = copies.Edit(number);
  if (!node.HasObject()) return 0;
  const CWriterObject kids = copies.EditValue(node.GetDictElement("Kids"));
  const CPdfiumObject* kidsArray = kids.GetResolvedObject();
  int32_t count = 0;
  if (kidsArray && kidsArray->IsArray()) {
    // Removing kid i shifts only entries already handled, because the loop runs from the end.
    for (uint32_t i = kids.GetArrayCount(); i-- > 0;) {
      const CWriterObject kid = kids.GetArrayElement(i);
      int32_t below = 0;
      if (kid.IsReference()) {
        const uint32_t kidNumber = kid.GetObjectNumber();
        if (excluded.count(static_cast<int32_t>(kidNumber)) != 0) {
          below = 0;
        } else if (IsPageNode(copies.Get(kidNumber))) {
          // Suppose the root holds node A with two kept pages and node B with one excluded page. B
          // answers 0 and is removed, A answers 2, and the root's Count becomes 2.
          below = PrunePageNode(copies, kidNumber, excluded, visited, depth + 1);
        } else {
          below = 1;
        }
      } else {
        below = IsPageNode(kid) ? kid.GetDictElement("Count").GetResolvedObject() ? 1 : 0 : 1;
      }
      if (below == 0) {
        ArrayRemoveChecked(kids, i);
      } else {
        count += below;
      }
    }
  }
  // The Count found replaces the source's own value, even when nothing was removed below this
  // node.
  SetItemChecked(node, "Count", MakeIntegerChecked(count));
  return count;
}

}  // namespace

// The source filters and the flat-field setting are not touched here; Begin clears the filters
// itself.
void CPdfCombiner::ResetTables() {
  nextObjectNumber_ = 0;
  sourceEntries_.clear();
  xrefEntries_.clear();
  pendingObjects_.clear();
  excludedObjects_.clear();
  copies_.Reset(nullptr);
  broken_ = false;
}

void CPdfCombiner::Begin(std::shared_ptr<IWriterSink> output, std::shared_ptr<CObjectSerializer> serializer,
                         DocumentEncryptorHandle encryptor) {
  // The arguments are checked first, so a refused call leaves the combiner's present state alone.
  if (!output || !serializer) ThrowWriterError(writer_errors::kInvalidParameter);
  ResetTables();
  // Filters last for one output, so a caller has to add its own after Begin, not before.
  sourceFilters_.clear();
  writer_.Reset(std::move(output), std::move(serializer), std::move(encryptor));

  // The row index is the object number: row 0 and the six fixed objects make seven rows, so the
  // first source's numbers start at 7.
  xrefEntries_.assign(7, CCombinerXRefEntry{});
  // Row 0 heads the list of free objects, and PDF gives it generation 65535.
  xrefEntries_[0].generation = 65535;

  const CWriterObject catalog = NewDictionaryIn(pendingObjects_, 1);
  SetName(catalog, "Type", "Catalog");
  const CWriterObject form = MakeDictionaryChecked();
  SetItemChecked(form, "CO", MakeArrayChecked());
  SetItemChecked(form, "Fields", MakeArrayChecked());
  const CWriterObject resources = MakeDictionaryChecked();
  SetItemChecked(resources, "Font", MakeDictionaryChecked());
  SetItemChecked(form, "DR", resources);
  // The form is a direct value of the catalog, so it takes no object number of its own.
  SetItemChecked(catalog, "AcroForm", form);
  SetItemChecked(catalog, "Pages", MakeReferenceChecked(2, 0));
  SetItemChecked(catalog, "Outlines", MakeReferenceChecked(3, 0));
  SetItemChecked(catalog, "Names", MakeReferenceChecked(5, 0));

  const CWriterObject pageTree = NewDictionaryIn(pendingObjects_, 2);
  SetName(pageTree, "Type", "Pages");
  SetItemChecked(pageTree, "Kids", MakeArrayChecked());
  SetItemChecked(pageTree, "Count", MakeIntegerChecked(0));

  const CWriterObject outlines = NewDictionaryIn(pendingObjects_, 3);
  SetName(outlines, "Type", "Outlines");
  SetItemChecked(outlines, "Count", MakeIntegerChecked(0));

  const CWriterObject info = NewDictionaryIn(pendingObjects_, 4);
  for (const char* key : {"Title", "Creator", "Producer"}) SetItemChecked(info, key, MakeStringChecked(""));

  const CWriterObject names = NewDictionaryIn(pendingObjects_, 5);
  SetItemChecked(names, "Dests", MakeReferenceChecked(6, 0));

  const CWriterObject destinations = NewDictionaryIn(pendingObjects_, 6);
  SetItemChecked(destinations, "Kids", MakeArrayChecked());

  // Registered first, the pruner runs ahead of filters added later. It refers to excludedObjects_
  // directly and so sees the pages left out of the source being appended.
  AddSourceFilter([this](CPdfiumDocument* document, CSourceCopies& copies) {
    CFormFieldPruner pruner(excludedObjects_);
    pruner.Run(document, copies);
    return document;
  });
  // The header has to be the first thing in the file, ahead of the objects an append writes.
  writer_.WriteHeader(1, 7);
}

// The row's offset field has four bytes: 4294967295 still fits and 4294967296 throws instead of
// being cut off.
uint32_t CPdfCombiner::RowOffset(uint64_t offset) {
  if (offset > UINT32_MAX) ThrowWriterError(writer_errors::kWriteDataError);
  return static_cast<uint32_t>(offset);
}

void CPdfCombiner::AddSourceFilter(SourceFilter filter) { sourceFilters_.push_back(std::move(filter)); }

CWriterObject CPdfCombiner::GetPendingObject(int32_t number) const {
  const auto found = pendingObjects_.find(number);
  return found == pendingObjects_.end() ? CWriterObject() : found->second;
}

int32_t CPdfCombiner::SelectPages(CPdfiumDocument* source, const std::vector<uint32_t>& selected,
                                  int32_t pageCount) {
  // The flags drop duplicates and the list's order: 3, 1, 3 keeps pages 1 and 3, in document
  // order. The indexing relies on AppendDocument having checked the range.
  std::vector<bool> keep(static_cast<size_t>(pageCount), false);
  for (uint32_t page : selected) keep[page] = true;
  bool first = true;
  for (int32_t page = 0; page < pageCount; ++page) {
    if (keep[static_cast<size_t>(page)]) {
      if (first) firstPage_ = static_cast<uint32_t>(page);
      first = false;
      continue;
    }
    const CWriterObject reference = GetPageReference(source, static_cast<uint32_t>(page));
    // A page without a reference is recorded as 0, a number that PDF gives to no ordinary object.
    excludedObjects_.insert(reference.IsReference() ? static_cast<int32_t>(reference.GetObjectNumber()) : 0);
  }
  const CWriterObject root = GetRootDict(source).GetDictElement("Pages");
  if (!root.IsReference()) ThrowWriterError(writer_errors::kBadException);
  std::unordered_set<uint32_t> visited;
  // The excluded set must be complete before this walk, which drops the pages by object number.
  return PrunePageNode(copies_, root.GetObjectNumber(), excludedObjects_, visited, 0);
}

bool CPdfCombiner::AppendDocument(CPdfiumDocument* source, const CWriterObject& title, const uint32_t* pages,
                                  uint32_t count, const ProgressFunction& progress) {
  // Everything that can refuse the source is checked before anything is
  // written or copied.
  if (!source || !HasOutput()) ThrowWriterError(writer_errors::kBadException);
  // After an append that failed during its joins, further appends are refused until Begin resets
  // the flag.
  if (broken_) ThrowWriterError(writer_errors::kBadException);
  const int32_t pageCount = GetDocumentPageCount(source);
  if (pageCount < 0) ThrowWriterError(writer_errors::kLoadPageFailed);
  if (pageCount == 0) ThrowWriterError(writer_errors::kInvalidDocument);

  excludedObjects_.clear();
  copies_.Reset(source);
  firstPage_ = 0;
  // A list naming a page at or past the end is refused whatever its
  // length; a list as long as the document takes every page.
  std::vector<uint32_t> selected;
  if (pages && count != 0) {
    for (uint32_t i = 0; i < count; ++i) {
      if (pages[i] >= static_cast<uint32_t>(pageCount)) return false;
    }
    // An empty `selected` means all pages, and SelectPages is then not called.
    if (count != static_cast<uint32_t>(pageCount)) selected.assign(pages, pages + count);
  }

  // Numbering continues after the last stored row, which keeps row index and object number equal.
  nextObjectNumber_ = static_cast<uint32_t>(xrefEntries_.size());
  // The pages this source adds are the pages found, never what a Count
  // entry claims; the combined count must stay a PDF integer.
  const int32_t added = selected.empty() ? pageCount : SelectPages(source, selected, pageCount);
  // The sum is made in 64 bits, so 2147483000 plus 1000 is seen to pass 2147483647 instead of
  // overflowing.
  const int64_t total = int64_t{IntegerOf(Pending(2).GetDictElement("Count"))} + added;
  if (total > INT32_MAX) ThrowWriterError(writer_errors::kOutOfRange);
  CPdfiumDocument* document = source;
  for (const SourceFilter& filter : sourceFilters_) {
    // Each filter gets the document the one before it answered; a null answer ends the append
    // while the output is still usable.
    document = filter(document, copies_);
    if (!document) ThrowWriterError(writer_errors::kBadException);
  }
  // Marking waits until the page selection and the filters have finished editing the copies, and
  // numbering needs the marks.
  MarkUsedObjects(document);
  AssignNewNumbers();

  // From here a throw leaves the flag set, because fixed objects may be half joined and bytes
  // already written.
  broken_ = true;
  MergeForms(document, title);
  MergePageTree(document, added);
  if (title.HasObject()) MergeOutlines(document, title);
  MergeNamedDests(document);
  WriteSourceObjects(document, progress);

  for (const CSourceObjectEntry& entry : sourceEntries_) {
    // Entries without a new number get no row.
    if (entry.newNumber <= 0) continue;
    CCombinerXRefEntry row;
    row.type = entry.type == 'o' ? 'o' : (entry.type == 'n' || entry.type == 's' || entry.type == 'l') ? 'n' : 'f';
    row.generation = static_cast<uint16_t>(entry.generation);
    // For an 'o' row this value is the number of the object stream, not a position; a free row
    // holds 0.
    row.offset = row.type == 'f' ? 0 : RowOffset(entry.offset);
    // Rows are only appended, so each new number must equal the present table size. A gap or a
    // wrong order would make later rows describe other objects, and it throws instead.
    if (static_cast<size_t>(entry.newNumber) != xrefEntries_.size()) ThrowWriterError(writer_errors::kBadException);
    xrefEntries_.push_back(row);
  }
  // The flag falls only after the last row is stored, so an offset that does not fit also leaves
  // the output refused.
  broken_ = false;
  sourceEntries_.clear();
  copies_.Reset(nullptr);
  return true;
}

void CPdfCombiner::Finish(const CWriterObject& info, const std::function<void()>& beforeWrite,
                          const ProgressFunction& progress) {
  if (!HasOutput() || broken_) ThrowWriterError(writer_errors::kBadException);
  const CPdfiumObject* infoObject = info.GetResolvedObject();
  if (infoObject && infoObject->IsDictionary()) {
    const CWriterObject target = Pending(4);
    for (const char* key : {"Title", "Author", "Subject", "Keywords", "Creator", "Producer", "CreationDate",
                            "ModDate", "Trapped"}) {
      const CWriterObject value = info.GetDictElement(key);
      // Keys that `info` lacks leave the held value alone, so Title, Creator and Producer can stay
      // the empty strings from Begin.
      if (!value.HasObject()) continue;
      SetItemChecked(target, key, value.CloneDirect());
    }
  }
  // The callback runs after the information is copied and before the held objects are written, the
  // last moment at which it can still change them.
  if (beforeWrite) beforeWrite();
  WriteXRefStream(progress);
  writer_.Flush();
  writer_.Close();
  // The tables are dropped only now because WriteXRefStream needs them; after Finish,
  // GetXRefEntries and GetPendingObject have nothing left to show.
  ResetTables();
}
