/*
 * Tells which parts of a signed document were written again after the signature. GetSigChangeFlags
 * walks the cross-reference sections from newest to oldest until one lists the signature
 * dictionary, and merges the object numbers of the newer sections into one sorted set. It then
 * opens the file again at the signed section, requires the signature's byte ranges to cover that
 * revision, and compares the two documents page by page. The comparisons share the set and a flag
 * word: the tree walk removes a number it hits, and bits are added but not cleared. The set must
 * stay sorted, because it is searched by halving.
 */
#include "pdf/annot/engine/sig_change_flags.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "pdf/annot/engine/form_limits.h"
#include "pdf/annot/engine/sig_dict_handle.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// One cross-reference section: its offset, the object numbers it puts in
// use (ascending) and the offset of the older section (-1: none).
struct RevisionRecord {
  // GetSigChangeFlags searches `objects` with a binary search, so the ascending order is a
  // precondition and not a convenience.
  int64_t offset = 0;
  std::vector<uint32_t> objects;
  int64_t prev = -1;
};

// Follows a reference to the value. A missing dictionary, a missing entry and a value that is no
// number all give -1, so callers test the result by range: Size below 1 is refused, and Prev must
// be above 0 to count.
int64_t NumberEntry(const CPdfiumDictionary* dict, std::string_view key) {
  const CPdfiumObject* value = dict ? dict->GetDirectObjectFor(key) : nullptr;
  return value && value->IsNumber() ? static_cast<int64_t>(value->GetNumber()) : -1;
}

// Reads the section at `offset` with a parser of its own; false when no
// table or stream can be read there.
bool ReadRevision(IPdfiumFileRead* file, int64_t offset, RevisionRecord* out) {
  out->offset = offset;
  const int64_t header = CPdfiumParser::FindHeaderOffset(file);
  if (header < 0 || header > 1024) return false;
  // A fresh parser per section keeps the entries of other sections out of its table; with a shared
  // one, `objects` could not tell which revision wrote what.
  CPdfiumParser parser;
  if (!parser.InitSyntax(file, header, false)) return false;
  parser.CreateDocument();
  const CPdfiumDictionary* trailer = nullptr;
  // Declared outside the branch because `trailer` only borrows this dictionary and is still read
  // for Prev after the branch ends.
  std::unique_ptr<CPdfiumDictionary> tableTrailer;
  if (parser.LoadCrossRefTable(offset, 0, true)) {
    tableTrailer = parser.LoadTrailer();
    if (!tableTrailer) return false;
    const int64_t size = NumberEntry(tableTrailer.get(), "Size");
    if (size < 1 || size > sig_limits::kMaxTrailerSize) return false;
    const int64_t prev = NumberEntry(tableTrailer.get(), "Prev");
    if (tableTrailer->KeyExist("Prev") && prev == offset) return false;
    // The table is loaded a second time because XRefStm is known only once the trailer has been
    // read. Without that entry NumberEntry gives -1, which is raised to 0, the value the first
    // call passed.
    const int64_t xrefStm = std::max<int64_t>(0, NumberEntry(tableTrailer.get(), "XRefStm"));
    if (!parser.LoadCrossRefTable(offset, xrefStm, false)) return false;
    trailer = tableTrailer.get();
  } else {
    // No table at this offset, so the section is tried as a cross-reference stream, whose
    // dictionary serves as the trailer.
    CPdfiumDictionary* streamTrailer = nullptr;
    if (!parser.LoadCrossRefStream(offset, &streamTrailer) || !streamTrailer) return false;
    trailer = streamTrailer;
  }
  parser.GetCrossRef().ForEach([out](uint32_t number, const PdfiumXRefEntry& entry) {
    if (entry.IsInUse()) out->objects.push_back(number);
  });
  const int64_t prev = NumberEntry(trailer, "Prev");
  // A Prev that is missing, zero, negative or equal to this offset becomes -1, which ends the loop
  // in ReadRevisionChain.
  out->prev = prev > 0 && prev != offset ? prev : -1;
  return true;
}

// The sections from `newest` back along Prev, newest first, each offset at
// most once. *complete is false when a section could not be read.
std::vector<RevisionRecord> ReadRevisionChain(IPdfiumFileRead* file, int64_t newest, bool* complete) {
  // With a newest section at 900 whose Prev is 400, and no Prev there, the chain is 900, 400.
  // Index 0 is therefore the latest update, and a smaller index means a newer revision.
  std::vector<RevisionRecord> chain;
  std::set<int64_t> seen;
  *complete = true;
  for (int64_t offset = newest; offset >= 0;) {
    // A Prev that leads back to a section already read ends the walk, so a loop in the file cannot
    // run on; `complete` stays true in that case.
    if (!seen.insert(offset).second) break;
    if (chain.size() >= sig_limits::kMaxRevisions) {
      *complete = false;
      break;
    }
    RevisionRecord record;
    // Sections read before the failure stay in the chain, so a signature found among them can
    // still be checked.
    if (!ReadRevision(file, offset, &record)) {
      *complete = false;
      break;
    }
    offset = record.prev;
    chain.push_back(std::move(record));
  }
  return chain;
}

// The ranges sorted by start; empty when a range is negative, runs past
// the file's end or overlaps the next one.
std::vector<std::pair<int64_t, int64_t>> SoundRanges(const CPdfiumDictionary* signature, int64_t fileSize) {
  CSigDictHandle handle;
  InitSigDictHandle(handle, const_cast<CPdfiumDictionary*>(signature));
  std::vector<std::pair<int64_t, int64_t>> ranges = GetSigByteRanges(handle);
  // Sorting makes the neighbour test below enough to rule out every overlap, and IsRevisionCovered
  // needs the same order for its search.
  std::sort(ranges.begin(), ranges.end());
  for (size_t i = 0; i < ranges.size(); ++i) {
    const auto [start, length] = ranges[i];
    if (start < 0 || length < 0 || start + length > fileSize) return {};
    // Ranges may touch but not overlap: (0,100) with (100,50) passes, while (0,120) with (100,50)
    // makes the whole result empty.
    if (i + 1 < ranges.size() && start + length > ranges[i + 1].first) return {};
  }
  return ranges;
}

bool Contains(const SigChangedSet& set, uint32_t number) { return std::binary_search(set.begin(), set.end(), number); }

// Depth-first walk that stops at the first changed object. Only references are compared with the
// set, as a direct object has no number of its own and belongs to the object that holds it.
bool UnchangedTree(const CPdfiumObject* object, SigChangedSet* changed, std::set<uint32_t>* visited, int depth) {
  if (!object || changed->empty()) return true;
  if (depth > sig_limits::kMaxTreeDepth) return true;
  if (const CPdfiumReference* reference = object->AsReference()) {
    const uint32_t number = reference->GetRefObjNum();
    // lower_bound gives the place of the number if it is there, and erasing at that place keeps
    // the set sorted for later searches.
    auto hit = std::lower_bound(changed->begin(), changed->end(), number);
    if (hit != changed->end() && *hit == number) {
      changed->erase(hit);
      return false;
    }
    // An object met before is not entered again, which ends cycles and spares resources that are
    // referred to many times.
    if (!visited->insert(number).second) return true;
    return UnchangedTree(reference->GetTarget(), changed, visited, depth + 1);
  }
  if (const CPdfiumDictionary* dict = object->AsDictionary()) {
    const CPdfiumByteString type = dict->GetNameFor("Type");
    // A link back to a page or the page tree would lead on to the rest of the document, and a
    // change elsewhere would count as content of this page. The number of such an object has
    // already been compared when it was reached by reference.
    if (type == "Pages" || type == "Page" || type == "Catalog") return true;
    for (size_t i = 0; i < dict->GetCount(); ++i) {
      if (!UnchangedTree(dict->GetValueAt(i), changed, visited, depth + 1)) return false;
    }
    return true;
  }
  if (const CPdfiumArray* array = object->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) {
      if (!UnchangedTree(array->GetObjectAt(i), changed, visited, depth + 1)) return false;
    }
  }
  return true;
}

bool ByObjNum(const CPdfiumDictionary* a, const CPdfiumDictionary* b) { return a->GetObjNum() < b->GetObjNum(); }

}  // namespace

bool IsUnchangedTree(const CPdfiumObject* object, SigChangedSet* changed) {
  std::set<uint32_t> visited;
  // `visited` starts empty for each call, while `changed` is the caller's and keeps its removals
  // from one call to the next.
  return UnchangedTree(object, changed, &visited, 0);
}

bool IsRevisionCovered(CEngineDocument* document, const CPdfiumDictionary* signature) {
  CPdfiumParser* parser = document ? document->GetParser() : nullptr;
  IPdfiumFileRead* file = parser ? parser->GetFileAccess() : nullptr;
  if (!signature || !file) return false;
  // Unsound ranges come back empty, so a missing, odd, overlapping or overlong ByteRange means not
  // covered.
  const std::vector<std::pair<int64_t, int64_t>> ranges = SoundRanges(signature, file->GetSize());
  if (ranges.empty()) return false;
  const uint32_t own = signature->GetObjNum();
  std::vector<uint32_t> numbers;
  parser->GetCrossRef().ForEach([&numbers](uint32_t number, const PdfiumXRefEntry& entry) {
    if (entry.IsInUse()) numbers.push_back(number);
  });
  std::set<uint32_t> checkedStreams;
  for (uint32_t number : numbers) {
    // The signature's own dictionary holds Contents, which the byte ranges have to leave out, so
    // it can never lie wholly inside them.
    if (number == own) continue;
    const PdfiumXRefEntry entry = parser->GetCrossRef().Get(number);
    uint32_t checked = number;
    // A compressed object has no file offset of its own. Its entry's `pos` is used as the number
    // of the object stream holding it, so for object 12 kept in stream 30 it is 30 that gets
    // measured.
    if (entry.type == PdfiumXRefType::kCompressed) {
      if (entry.pos <= 0 || entry.pos > UINT32_MAX) return false;
      checked = static_cast<uint32_t>(entry.pos);
    }
    if (parser->GetCrossRef().GetType(checked) == PdfiumXRefType::kObjectStream ||
        entry.type == PdfiumXRefType::kCompressed) {
      // An object stream is reached through its own entry and through each object inside it; the
      // set lets it be measured once.
      if (!checkedStreams.insert(checked).second) continue;
    }
    const int64_t offset = parser->GetObjectOffset(checked);
    const int64_t size = parser->GetObjectSize(checked);
    // Finds the last range starting at or before the object; INT64_MAX makes a range that starts
    // exactly at `offset` count. With ranges (0,100) and (200,50), an object at 210 of size 20
    // ends at 230, within 250, and is covered. One at 120 falls to the first range, which ends at
    // 100, and is not.
    auto after = std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(offset, INT64_MAX));
    if (after == ranges.begin()) return false;
    const int64_t rangeEnd = std::prev(after)->first + std::prev(after)->second;
    // A known size settles the matter without parsing. Otherwise the object is parsed at its
    // offset, and its number and end must fit.
    if (size > 0 && offset + size <= rangeEnd) continue;
    // An object that cannot be measured or parsed counts as not covered.
    const PdfiumIndirectObject parsed = parser->ParseIndirectObjectAt(offset);
    if (!parsed.object || parsed.objNum != checked || parsed.end <= offset || parsed.end > rangeEnd) return false;
  }
  return true;
}

void CollectPageAnnots(const CPdfiumDictionary* page, std::vector<const CPdfiumDictionary*>* annots,
                       std::vector<const CPdfiumDictionary*>* widgets) {
  const CPdfiumArray* list = page ? page->GetArrayFor("Annots") : nullptr;
  for (size_t i = 0; list && i < list->GetCount(); ++i) {
    const CPdfiumDictionary* annot = list->GetDictAt(i);
    if (!annot) continue;
    (annot->GetNameFor("Subtype") == "Widget" ? widgets : annots)->push_back(annot);
  }
  // Direct annotations share the number 0, and the stable sort keeps those in their Annots order.
  std::stable_sort(annots->begin(), annots->end(), ByObjNum);
  std::stable_sort(widgets->begin(), widgets->end(), ByObjNum);
}

std::vector<uint32_t> CollectWidgetObjNums(const std::vector<const CPdfiumDictionary*>& widgets) {
  std::vector<uint32_t> numbers;
  for (const CPdfiumDictionary* widget : widgets) {
    // Signature widgets are left out of both revisions' lists, so adding or rewriting one raises
    // none of the widget flags here.
    if (widget->GetNameFor("FT") == "Sig") continue;
    numbers.push_back(widget->GetObjNum());
    if (const CPdfiumDictionary* parent = widget->GetDictFor("Parent")) {
      if (parent->GetObjNum()) numbers.push_back(parent->GetObjNum());
    }
  }
  std::sort(numbers.begin(), numbers.end());
  // Widgets of one field name the same parent: 7 and 9 under field 5 collect 7, 5, 9, 5 and end as
  // 5, 7, 9. The set operations in CompareWidgetSets need this sorted form.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

void CompareWidgetSets(const std::vector<const CPdfiumDictionary*>& signedWidgets,
                       const std::vector<const CPdfiumDictionary*>& currentWidgets, const SigChangedSet& changed,
                       uint32_t* flags) {
  // Splits the numbers into three groups, each with its own flag. Before {5,7}, now {5,7,11} and
  // changed {7,11} give kSigChangeWidgets for 7 and kSigChangeNewWidgets for 11. A flag set by an
  // earlier page skips its test.
  const std::vector<uint32_t> before = CollectWidgetObjNums(signedWidgets);
  const std::vector<uint32_t> now = CollectWidgetObjNums(currentWidgets);
  std::vector<uint32_t> both;
  std::vector<uint32_t> onlyBefore;
  std::vector<uint32_t> onlyNow;
  std::set_intersection(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(both));
  std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(onlyBefore));
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(onlyNow));
  const auto anyChanged = [&changed](const std::vector<uint32_t>& numbers) {
    return std::any_of(numbers.begin(), numbers.end(), [&changed](uint32_t n) { return Contains(changed, n); });
  };
  if (!(*flags & kSigChangeWidgets) && anyChanged(both)) *flags |= kSigChangeWidgets;
  if (!(*flags & kSigChangeRemovedWidgets) && anyChanged(onlyBefore)) *flags |= kSigChangeRemovedWidgets;
  if (!(*flags & kSigChangeNewWidgets) && anyChanged(onlyNow)) *flags |= kSigChangeNewWidgets;
}

bool ComparePageAnnots(const CPdfiumDictionary* signedPage, const CPdfiumDictionary* currentPage,
                       SigChangedSet* changed, uint32_t* flags) {
  std::vector<const CPdfiumDictionary*> annotsBefore;
  std::vector<const CPdfiumDictionary*> widgetsBefore;
  std::vector<const CPdfiumDictionary*> annotsNow;
  std::vector<const CPdfiumDictionary*> widgetsNow;
  CollectPageAnnots(signedPage, &annotsBefore, &widgetsBefore);
  CollectPageAnnots(currentPage, &annotsNow, &widgetsNow);
  if (!(*flags & kSigChangeAnnots)) {
    const auto changedAnnot = [changed](const CPdfiumDictionary* annot) {
      return Contains(*changed, annot->GetObjNum());
    };
    // Both revisions' lists are searched, so an annotation that is on the page in only one of them
    // can raise the flag too.
    if (std::any_of(annotsBefore.begin(), annotsBefore.end(), changedAnnot) ||
        std::any_of(annotsNow.begin(), annotsNow.end(), changedAnnot)) {
      *flags |= kSigChangeAnnots;
    }
  }
  CompareWidgetSets(widgetsBefore, widgetsNow, *changed, flags);
  // Changed annotations do not stop the walk, so later pages can still add their own flags;
  // changed content does stop it.
  return true;
}

bool ComparePageObjects(const CPdfiumDictionary* signedPage, const CPdfiumDictionary* currentPage,
                        SigChangedSet* changed, uint32_t* flags) {
  if (!signedPage || !currentPage) return false;
  for (std::string_view key : {std::string_view("Contents"), std::string_view("Resources")}) {
    // Takes the value unresolved, so that a reference is seen as such and its number is compared
    // with the set.
    const CPdfiumObject* value = currentPage->GetObjectFor(key);
    if (value && !IsUnchangedTree(value, changed)) {
      *flags |= kSigChangeContent;
      return false;
    }
  }
  ComparePageAnnots(signedPage, currentPage, changed, flags);
  return true;
}

bool ComparePages(CEngineDocument* current, CEngineDocument* signedRevision, SigChangedSet* changed,
                  uint32_t* flags) {
  const int count = current->GetPageCount();
  if (count != signedRevision->GetPageCount()) {
    *flags |= kSigChangePages;
    return false;
  }
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<CEnginePage> now = current->GetPage(i);
    std::shared_ptr<CEnginePage> before = signedRevision->GetPage(i);
    const CPdfiumDictionary* nowDict = now ? now->GetPageDict() : nullptr;
    const CPdfiumDictionary* beforeDict = before ? before->GetPageDict() : nullptr;
    if (!nowDict || !beforeDict) continue;
    // Pages are matched by position and object number, so a swap of pages 3 and 8 is caught at the
    // first index although the count is the same.
    if (nowDict->GetObjNum() != beforeDict->GetObjNum()) {
      *flags |= kSigChangePages;
      return false;
    }
    if (!ComparePageObjects(beforeDict, nowDict, changed, flags)) return false;
  }
  return true;
}

uint32_t GetSigChangeFlags(CPdfiumDictionary* signature, CEngineDocument* document) {
  try {
    CPdfiumParser* parser = document ? document->GetParser() : nullptr;
    IPdfiumFileRead* file = parser ? parser->GetFileAccess() : nullptr;
    if (!signature || !file) return kSigChangeUnknown;
    bool complete = true;
    const std::vector<RevisionRecord> chain = ReadRevisionChain(file, parser->GetLastXRefOffset(), &complete);
    const uint32_t own = signature->GetObjNum();
    size_t signedIndex = chain.size();
    for (size_t i = 0; own && i < chain.size(); ++i) {
      // The newest section listing the signature dictionary wins, as the chain runs from newest to
      // oldest. A signature without an object number cannot be looked up and leaves `signedIndex`
      // at the chain's size.
      if (std::binary_search(chain[i].objects.begin(), chain[i].objects.end(), own)) {
        signedIndex = i;
        break;
      }
    }
    // A section that could not be read hides what was written there.
    if (signedIndex == chain.size() && !complete) return kSigChangeUnknown;
    // No newer section is known to follow the signature, so there is nothing to compare and
    // coverage alone decides between 0 and unknown.
    if (signedIndex == chain.size() || signedIndex == 0) {
      return IsRevisionCovered(document, signature) ? 0 : kSigChangeUnknown;
    }
    SigChangedSet changed;
    // With the signature at index 2, the objects of sections 0 and 1 are the ones written after
    // it.
    for (size_t i = 0; i < signedIndex; ++i) {
      changed.insert(changed.end(), chain[i].objects.begin(), chain[i].objects.end());
    }
    std::sort(changed.begin(), changed.end());
    // An object written by several updates must stand in the set once, since the tree walk erases
    // a single entry.
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());

    const int64_t signedOffset = chain[signedIndex].offset;
    CEngineDocument revision;
    const std::string_view password = document->GetPassword();
    const int status = revision.LoadAtXRef(file, signedOffset, false, password.empty() ? nullptr : password.data(),
                                           static_cast<uint32_t>(password.size()));
    uint32_t flags = kSigChangeUnknown;
    // The revision must really have opened at the signed section; a load that ended at another one
    // would compare the wrong state of the file.
    if (status == kEngineLoadSuccess && revision.GetParser() &&
        revision.GetParser()->GetLastXRefOffset() == signedOffset && IsRevisionCovered(&revision, signature)) {
      // Unknown has every bit set, and the comparisons skip a test whose bit is already there, so
      // the word must be cleared first.
      flags = 0;
      // Taken before the comparison, which may remove numbers from the set.
      const bool anyWritten = !changed.empty();
      ComparePages(document, &revision, &changed, &flags);
      // An update after signing that touched none of what the pages show
      // (a new Title, say) still changed the document.
      if (flags == 0 && anyWritten) flags = kSigChangeOther;
    }
    revision.Close();
    return flags;
  } catch (...) {
    // An exception from reading or parsing ends as unknown, so it is neither passed to the caller
    // nor taken for an unchanged document.
    return kSigChangeUnknown;
  }
}
